/*
 * Turns the argument list into either filled-in settings or a text and exit status to stop with.
 * Two tables map each option to a small function that changes the settings, one for options
 * followed by a value and one for plain flags. The parser only looks words up and steps through
 * the list, so a new option needs just a table entry and a usage line.
 */
#include "CommandLine.h"

#include <functional>
#include <map>

const char *const usageText =
    "Usage: xnotice [options] \n"
    "options:\n"
    "   -icon icon_type [info | warning | critical | question | progress]\n"
    "   -t string_message\n"
    "   -useslider\n"
    "   -noframe\n"
    "   -b button_name\n"
    "   -B button_name\n"
    "   -c center window on the screen\n"
    "   -C center text into the window\n"
    "   -header title of the window\n"
    "   -file display the content of a text file\n";

namespace {

const char *const versionText = "xnotice version 1.2\n";
const char *const noMessageText = "xnotice: error, no message to display!\n";

// Builds the outcome for ending early; the settings in it keep their defaults.
CommandLineOutcome exitWith(int status, std::string text)
{
    CommandLineOutcome outcome;
    outcome.exitStatus = status;
    outcome.errorText = std::move(text);
    return outcome;
}

using ValueOption = std::function<void(NotifierSettings &, const std::string &)>;
using FlagOption = std::function<void(NotifierSettings &)>;

// Options that consume the next argument. Each -t adds a newline and its text, so "-t a -t b"
// gives "\na\nb", while the others replace an earlier value.
const std::map<std::string, ValueOption> &valueOptions()
{
    static const std::map<std::string, ValueOption> options = {
        {"-t", [](NotifierSettings &s, const std::string &v) { s.message += "\n" + v; }},
        {"-font", [](NotifierSettings &s, const std::string &v) { s.fontName = v; }},
        {"-header", [](NotifierSettings &s, const std::string &v) { s.header = v; }},
        {"-icon", [](NotifierSettings &s, const std::string &v) { s.iconKind = v; }},
        {"-file", [](NotifierSettings &s, const std::string &v) { s.filePath = v; }},
        {"-b", [](NotifierSettings &s, const std::string &v) { s.continueName = v; }},
        {"-B",
         [](NotifierSettings &s, const std::string &v) {
             // Naming the second button is also what makes it appear.
             s.dismissName = v;
             s.showDismiss = true;
         }},
    };
    return options;
}

const std::map<std::string, FlagOption> &flagOptions()
{
    static const std::map<std::string, FlagOption> options = {
        {"-c", [](NotifierSettings &s) { s.centreWindow = true; }},
        {"-C", [](NotifierSettings &s) { s.centreText = true; }},
        {"-useslider", [](NotifierSettings &s) { s.useSlider = true; }},
        {"-noframe", [](NotifierSettings &s) { s.frame = false; }},
    };
    return options;
}

} // namespace

// Expects the arguments without the program name, since the first element is already examined as
// an option.
CommandLineOutcome parseCommandLine(const std::vector<std::string> &args)
{
    if (args.empty())
        return exitWith(1, usageText);
    // The informational forms count only in the first place.
    if (args[0] == "-h" || args[0] == "--help")
        return exitWith(0, usageText);
    if (args[0] == "-version")
        return exitWith(0, versionText);

    CommandLineOutcome outcome;
    // Runs over the first word again, as it may be an ordinary option. A later -h is in neither
    // table and so ends with the usage text and status 1.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &word = args[i];
        if (const auto flag = flagOptions().find(word); flag != flagOptions().end()) {
            flag->second(outcome.settings);
            continue;
        }
        const auto option = valueOptions().find(word);
        // Catches an unknown word as well as a value option in last place, which has nothing left
        // to consume.
        if (option == valueOptions().end() || i + 1 >= args.size())
            return exitWith(1, usageText);
        // The step past the value happens here, so it is never read as an option: "-t -c" shows
        // the text "-c" and does not centre the window.
        option->second(outcome.settings, args[++i]);
    }
    // The newline added by -t means that even an empty text counts as a message; only a missing -t
    // together with a missing -file ends here.
    if (outcome.settings.message.empty() && !outcome.settings.filePath)
        return exitWith(1, std::string(noMessageText) + usageText);
    return outcome;
}
