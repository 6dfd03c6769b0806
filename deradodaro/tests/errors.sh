# X errors provoked from outside: a window the server refuses to create. Each is
# printed as a readable line, and the program keeps running.
#   errors.sh <deradodaro>
deradodaro=$1

# A depth the parent's visual lacks makes the row-column's window fail.
x_start "$deradodaro" -xrm 'deradodaro*Form.depth: 8'
pid=$X_PID
for _ in $(seq 100); do [ -s "$XHARNESS_TMP/err.$pid" ] && break; sleep 0.05; done
sleep 0.5
err=$(x_err "$pid")
first=$(head -n 2 <<< "$err")
expect_match "$first" $'^X Error: BadMatch \\(invalid parameter attributes\\)\n  resource id [0-9A-F]{8} serial number [0-9]+ op-code 1\\.0 X_CreateWindow$' "failed window creation"
expect_match "$err" 'op-code 1\.0 X_CreateWindow' "children fail to create as well"
# Every line is either an error line or its detail line.
while IFS= read -r line; do
  [[ "$line" =~ ^X\ Error:\ .+$ || "$line" =~ ^\ \ resource\ id\ [0-9A-F]{8}\ serial\ number\ [0-9]+\ op-code\ [0-9]+\.[0-9]+\ .*$ ]] ||
    fail "unexpected line on standard error: [$line]"
done <<< "$err"
x_running "$pid" || fail "deradodaro ended after the errors"
echo "ok: still running after the errors"
