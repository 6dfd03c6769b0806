// xnotice: shows a message with an optional icon and one or two buttons,
// prints the name of the pressed button and exits with its status.
#include "CommandLine.h"
#include "FileText.h"
#include "FrameColours.h"
#include "Icons.h"
#include "Placement.h"
#include "Sound.h"
#include "XineramaDetails.h"
#include "shade.h"

#include <X11/Shell.h>
#include <X11/StringDefs.h>
#include <X11/xpm.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Resources and texts of the program.
const char *const applicationClass = "Notifier";
const char *const shadeResourceName = "xnotice";
char decorationsResource[] = "*mwmDecorations:  58"; // border, title, menu, minimise
char titleResource[] = "*title:\tNotifier";
String fallbackResources[] = {decorationsResource, titleResource, nullptr};
const char *const wrongIconText = "xnotice: error, wrong icon name\n";
const char *const fileNotFoundFormat = "xnotice: error file  [%s] not found.\n";
const char *const answerLostFormat = "xnotice: could not write the button name on standard output: %s\n";
// Neither button's status (0, 1) nor that of a bad file or icon (255): a script
// tells a pressed button whose name it never got from an answer.
constexpr int answerLostStatus = 2;

NotifierSettings settings;        // what the command line asked for
XtAppContext appContext;          // the toolkit's application context
Display *display = nullptr;       // the shell's display
Widget shell = nullptr;           // top-level window
Widget form = nullptr;            // holds everything below
Widget iconLabel = nullptr;       // only with -icon
Widget messageWidget = nullptr;   // the label, or the scrolled text with -useslider
Widget rowColumn = nullptr;       // the button row
Widget dismissButton = nullptr;   // exits 0; managed only with -B
Widget continueButton = nullptr;  // exits 1
XmFontList fontList = nullptr;    // null when the server does not know the font
std::string labelText;            // what the label shows, to cut it to the screen
GC lightGC = nullptr;             // engraved frame, light edges
GC darkGC = nullptr;              // engraved frame, dark edges
bool frameGCsMade = false;        // the first exposed widget decides the colours

// The pressed button's name is the answer a calling script reads: when it
// cannot be written, saying so is the only answer left.
[[noreturn]] void exitNamingButton(Widget button, int status)
{
    if (std::printf("%s\n", XtName(button)) < 0 || std::fflush(stdout) != 0) {
        const int error = errno;
        std::fprintf(stderr, answerLostFormat, std::strerror(error));
        std::exit(answerLostStatus);
    }
    std::exit(status);
}

// With standard output closed, the display connection would be opened in its
// place and get the answer: hold the place with a descriptor that refuses
// writes, so the answer fails as on any other output that cannot take it.
void holdClosedStandardOutput()
{
    if (fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    const int placeholder = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (placeholder >= 0 && placeholder != STDOUT_FILENO) {
        dup3(placeholder, STDOUT_FILENO, O_CLOEXEC);
        close(placeholder);
    }
}

void exitSuccessCallback(Widget widget, XtPointer, XtPointer)
{
    exitNamingButton(widget, 0);
}

void exitFailureCallback(Widget widget, XtPointer, XtPointer)
{
    exitNamingButton(widget, 1);
}

// Closing the window is no answer: end so that a waiting script goes on.
void closeRequestCallback(Widget, XtPointer, XtPointer)
{
    std::exit(1);
}

// Answers a GC that draws in the wanted colour, or in the fallback pixel when the colormap has no
// room for it. XtGetGC hands out shared, read-only GCs, so the result must not be changed
// afterwards.
GC makeFrameGC(Widget widget, Colormap colormap, Rgb16 colour, Pixel fallback)
{
    XColor wanted{};
    wanted.red = colour.red;
    wanted.green = colour.green;
    wanted.blue = colour.blue;
    wanted.flags = DoRed | DoGreen | DoBlue;
    const Pixel pixel = XAllocColor(display, colormap, &wanted) ? wanted.pixel : fallback;
    XGCValues values{};
    values.foreground = pixel;
    values.background = pixel;
    values.fill_style = FillSolid;
    return XtGetGC(widget, GCForeground | GCBackground | GCFillStyle, &values);
}

// Draws the engraved frame over the widget's edge. It ignores which part was exposed and redraws
// the whole outline each time. The icon and the label share this handler and the two GCs.
void frameExposeHandler(Widget widget, XtPointer, XEvent *, Boolean *)
{
    Colormap colormap = 0;
    Pixel background = 0;
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(widget, XmNcolormap, &colormap, XmNbackground, &background, XmNwidth, &width,
                  XmNheight, &height, nullptr);
    if (!frameGCsMade) {
        XColor queried{};
        queried.pixel = background;
        // The background is known as a pixel value; the server has to translate it into the
        // components that frameColours works on.
        XQueryColor(display, colormap, &queried);
        const FrameColours colours = frameColours({queried.red, queried.green, queried.blue});
        Screen *screen = XtScreen(widget);
        lightGC = makeFrameGC(widget, colormap, colours.light, WhitePixelOfScreen(screen));
        darkGC = makeFrameGC(widget, colormap, colours.dark, BlackPixelOfScreen(screen));
        frameGCsMade = true;
    }
    // Too small to hold the three nested outlines.
    if (width < 6 || height < 6)
        return;
    const Window window = XtWindow(widget);
    const int w = width;
    const int h = height;
    // XDrawRectangle covers one pixel more than the size it is given, so w - 1 reaches the last
    // column. With w = 100 the three outlines span columns 0 to 99, 1 to 98 and 2 to 97.
    XDrawRectangle(display, window, darkGC, 0, 0, w - 1, h - 1);
    XDrawRectangle(display, window, DefaultGCOfScreen(XtScreen(widget)), 1, 1, w - 3, h - 3);
    XDrawRectangle(display, window, lightGC, 2, 2, w - 5, h - 5);
    // These lines must follow the rectangles because they paint over their right and bottom edges.
    // The outer outline ends dark at the top left and light at the bottom right, the inner one the
    // other way round, which makes the groove.
    XDrawLine(display, window, lightGC, 1, h - 1, w - 1, h - 1);
    XDrawLine(display, window, lightGC, w - 1, 1, w - 1, h - 1);
    XDrawLine(display, window, darkGC, 3, h - 3, w - 3, h - 3);
    XDrawLine(display, window, darkGC, w - 3, 3, w - 3, h - 3);
}

// Callers get a loaded text or do not get control back: a failure is reported with the path and
// ends the program with 255, apart from the 0 and 1 that the buttons use.
LoadedText loadFileOrExit(const std::string &path)
{
    std::optional<LoadedText> loaded = loadText(path);
    if (!loaded) {
        std::fprintf(stderr, fileNotFoundFormat, path.c_str());
        std::exit(255);
    }
    return std::move(*loaded);
}

void loadFileIntoText(Widget text, const std::string &path)
{
    const LoadedText loaded = loadFileOrExit(path);
    const std::string shown = textForTheLocale(loaded.text);
    XmTextSetString(text, const_cast<char *>(shown.c_str()));
    XtVaSetValues(text, XmNcolumns, static_cast<short>(std::min<std::uint32_t>(loaded.longestLinePlusOne, 80)),
                  XmNrows, static_cast<short>(std::min<std::uint32_t>(loaded.lineCount, 30)), nullptr);
}

void setLabelText(Widget label, const std::string &text)
{
    // The toolkit gives an empty line the height of the line above it, and the
    // first has none above: a blank gives it its height, and the empty lines
    // after it theirs, so the message's leading empty line shows.
    labelText = !text.empty() && text.front() == '\n' ? " " + text : text;
    XmString compound = XmStringCreateLocalized(const_cast<char *>(labelText.c_str()));
    XtVaSetValues(label, XmNlabelString, compound, nullptr);
    XmStringFree(compound);
}

void loadFileIntoLabel(Widget label, const std::string &path)
{
    setLabelText(label, labelTextForTheLocale(loadFileOrExit(path).text));
}

// Builds and manages the icon at the form's top left. An unknown kind and a picture that XPM
// cannot turn into a pixmap end the same way, with one message and status 255.
Widget createIcon()
{
    const std::vector<const char *> data = iconData(*settings.iconKind);
    if (data.empty()) {
        std::fputs(wrongIconText, stderr);
        std::exit(255);
    }
    // The transparent part takes the form's background.
    Pixel background = 0;
    XtVaGetValues(form, XmNbackground, &background, nullptr);
    // With no symbol name, XPM matches the entry by its colour value, so each "None" in the
    // picture is drawn in the given pixel.
    XpmColorSymbol transparent = {nullptr, const_cast<char *>("None"), background};
    XpmAttributes attributes{};
    attributes.valuemask = XpmColorSymbols;
    attributes.colorsymbols = &transparent;
    attributes.numsymbols = 1;
    Pixmap pixmap = 0;
    // The root window stands in as the drawable because the shell is not realized yet and has no
    // window. No shape mask is requested, since the transparent part is already filled.
    const int status = XpmCreatePixmapFromData(display, RootWindowOfScreen(XtScreen(shell)),
                                               const_cast<char **>(data.data()), &pixmap, nullptr,
                                               &attributes);
    // Zero is success. A positive status, where XPM made the picture with a substituted colour, is
    // refused as well.
    if (status != 0) {
        std::fputs(wrongIconText, stderr);
        std::exit(255);
    }
    Arg args[10];
    Cardinal n = 0;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNrightAttachment, XmATTACH_NONE); ++n;
    XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNbottomAttachment, XmATTACH_NONE); ++n;
    XtSetArg(args[n], XmNtopOffset, 10); ++n;
    XtSetArg(args[n], XmNleftOffset, 10); ++n;
    XtSetArg(args[n], XmNlabelType, XmPIXMAP); ++n;
    XtSetArg(args[n], XmNlabelPixmap, pixmap); ++n;
    Widget icon = XmCreateLabel(form, const_cast<char *>("icon"), args, n);
    if (settings.frame)
        XtAddEventHandler(icon, ExposureMask, False, frameExposeHandler, nullptr);
    XtManageChild(icon);
    return icon;
}

// The attachments both message forms share.
Cardinal setMessageAttachments(Arg *args)
{
    // Writes up to five entries, so the caller's array needs room for them and for its own, which
    // go in from the returned index. iconLabel must be settled first, because it decides what the
    // left side is attached to.
    Cardinal n = 0;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNrightAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNbottomAttachment, XmATTACH_NONE); ++n;
    if (iconLabel) {
        XtSetArg(args[n], XmNleftAttachment, XmATTACH_WIDGET); ++n;
        XtSetArg(args[n], XmNleftWidget, iconLabel); ++n;
    } else {
        XtSetArg(args[n], XmNleftAttachment, XmATTACH_FORM); ++n;
    }
    return n;
}

Widget createMessageLabel()
{
    Arg args[20];
    Cardinal n = setMessageAttachments(args);
    XtSetArg(args[n], XmNmarginHeight, 10); ++n;
    XtSetArg(args[n], XmNmarginWidth, 10); ++n;
    XtSetArg(args[n], XmNrightOffset, 10); ++n;
    XtSetArg(args[n], XmNleftOffset, 10); ++n;
    XtSetArg(args[n], XmNtopOffset, 10); ++n;
    XtSetArg(args[n], XmNresizable, True); ++n;
    XtSetArg(args[n], XmNshadowThickness, 2); ++n;
    // Without a loaded font the resource is left out and the toolkit's own choice stays.
    if (fontList) {
        XtSetArg(args[n], XmNfontList, fontList); ++n;
    }
    XtSetArg(args[n], XmNalignment, settings.centreText ? XmALIGNMENT_CENTER : XmALIGNMENT_BEGINNING); ++n;
    Widget label = XmCreateLabel(form, const_cast<char *>("label"), args, n);
    // A file takes the place of the -t texts; they are not joined.
    if (settings.filePath)
        loadFileIntoLabel(label, *settings.filePath);
    else
        setLabelText(label, settings.message);
    if (settings.frame)
        XtAddEventHandler(label, ExposureMask, False, frameExposeHandler, nullptr);
    XtManageChild(label);
    return label;
}

// Answers the form's child that holds the text: its scrolled window.
Widget createMessageText()
{
    Arg args[20];
    Cardinal n = setMessageAttachments(args);
    XtSetArg(args[n], XmNrightOffset, 10); ++n;
    XtSetArg(args[n], XmNtopOffset, 10); ++n;
    XtSetArg(args[n], XmNleftOffset, 10); ++n;
    XtSetArg(args[n], XmNrows, 30); ++n;
    XtSetArg(args[n], XmNcolumns, 80); ++n;
    XtSetArg(args[n], XmNeditable, False); ++n;
    XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); ++n;
    XtSetArg(args[n], XmNcursorPositionVisible, False); ++n;
    XtSetArg(args[n], XmNwordWrap, True); ++n;
    XtSetArg(args[n], XmNscrollHorizontal, False); ++n;
    XtSetArg(args[n], XmNscrollVertical, True); ++n;
    Widget text = XmCreateScrolledText(form, const_cast<char *>("text"), args, n);
    // The scrolled form shows files and has no use for -t texts, so -useslider without -file ends
    // with the usage text and status 1.
    if (!settings.filePath) {
        std::fprintf(stderr, "%s\n", usageText);
        std::exit(1);
    }
    loadFileIntoText(text, *settings.filePath);
    XtManageChild(text);
    // The text widget sits inside a scrolled window made by the same call. The button row can be
    // attached only to a sibling in the form, so the parent is what the caller needs.
    return XtParent(text);
}

// Creates a button without managing it, so that the caller decides whether it shows. rowColumn
// must exist already. No label is set, so Motif shows the widget's name, the same name that is
// printed when the button is pressed.
Widget createButton(const std::string &name, XtCallbackProc callback)
{
    Arg args[2];
    Cardinal n = 0;
    XtSetArg(args[n], XmNhighlightThickness, 0); ++n;
    XtSetArg(args[n], XmNalignment, XmALIGNMENT_CENTER); ++n;
    Widget button = XmCreatePushButton(rowColumn, const_cast<char *>(name.c_str()), args, n);
    XtAddCallback(button, XmNactivateCallback, callback, nullptr);
    return button;
}

// Builds the tree from the top down in an order the attachments depend on: the message refers to
// the icon, and the button row to the message. Children are managed before the form, so the form
// lays them out together.
void createNotifierWidgets()
{
    if (XFontStruct *font = XLoadQueryFont(display, settings.fontName.c_str())) {
        XmFontListEntry entry = XmFontListEntryCreate(const_cast<char *>(XmFONTLIST_DEFAULT_TAG),
                                                      XmFONT_IS_FONT, font);
        fontList = XmFontListAppendEntry(nullptr, entry);
        // The font list holds its own copy of the entry. The font itself stays loaded, as the list
        // goes on using it.
        XmFontListEntryFree(&entry);
    }

    Arg args[12];
    Cardinal n = 0;
    XtSetArg(args[n], XmNshadowThickness, 0); ++n;
    form = XmCreateForm(shell, const_cast<char *>("form"), args, n);

    if (settings.iconKind)
        iconLabel = createIcon();
    messageWidget = settings.useSlider ? createMessageText() : createMessageLabel();

    n = 0;
    // No left attachment is given, so the row keeps its own width and stays at the right edge,
    // below the message.
    XtSetArg(args[n], XmNrightAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNtopAttachment, XmATTACH_WIDGET); ++n;
    XtSetArg(args[n], XmNtopWidget, messageWidget); ++n;
    XtSetArg(args[n], XmNbottomAttachment, XmATTACH_FORM); ++n;
    XtSetArg(args[n], XmNorientation, XmHORIZONTAL); ++n;
    XtSetArg(args[n], XmNentryAlignment, XmALIGNMENT_END); ++n;
    XtSetArg(args[n], XmNpacking, XmPACK_COLUMN); ++n;
    XtSetArg(args[n], XmNmarginWidth, 10); ++n;
    XtSetArg(args[n], XmNmarginHeight, 10); ++n;
    XtSetArg(args[n], XmNspacing, 8); ++n;
    rowColumn = XmCreateRowColumn(form, const_cast<char *>("rowColumn"), args, n);

    // Made before the other button so that it comes first in the row when -B shows it.
    dismissButton = createButton(settings.dismissName, exitSuccessCallback);
    if (settings.showDismiss)
        XtManageChild(dismissButton);
    continueButton = createButton(settings.continueName, exitFailureCallback);
    XtManageChild(continueButton);

    XtManageChild(rowColumn);
    XtManageChild(form);
}

// A label taller than the screen would push the buttons off it: it keeps the
// lines that fit, from the top.
void cutTheLabelToTheScreen(std::uint32_t screenHeight)
{
    Dimension labelHeight = 0;
    Dimension windowHeight = 0;
    XmFontList labelFonts = nullptr;
    XtVaGetValues(messageWidget, XmNheight, &labelHeight, XmNfontList, &labelFonts, nullptr);
    XtVaGetValues(shell, XtNheight, &windowHeight, nullptr);
    XmString blank = XmStringCreateLocalized(const_cast<char *>(" "));
    const Dimension lineHeight = XmStringHeight(labelFonts, blank);
    XmStringFree(blank);
    const auto lineCount = static_cast<std::uint32_t>(std::count(labelText.begin(), labelText.end(), '\n') + 1);
    const std::optional<std::uint32_t> fit =
        labelLinesThatFit(lineCount, lineHeight, labelHeight, windowHeight, screenHeight);
    if (!fit)
        return;
    // Up to the line end after the last line that fits (there is one: fewer
    // lines fit than there are).
    std::size_t end = 0;
    for (std::uint32_t line = 0; line < *fit; ++line)
        end = labelText.find('\n', line == 0 ? 0 : end + 1);
    setLabelText(messageWidget, labelText.substr(0, end));
    // The form keeps its height when its label shrinks: the window is given
    // what lies around the label and the label's new height.
    Dimension cutHeight = 0;
    XtVaGetValues(messageWidget, XmNheight, &cutHeight, nullptr);
    XtVaSetValues(shell, XtNheight, static_cast<Dimension>(windowHeight - labelHeight + cutHeight), nullptr);
}

// The window never outgrows the screen, so its buttons stay within reach: a
// label too tall keeps the lines that fit, a scrolled text too tall scrolls
// through fewer rows, and a window too wide is narrowed, which cuts the label
// at its right edge.
void fitOnTheScreen()
{
    Screen *screen = XtScreen(shell);
    const auto screenWidth = static_cast<Dimension>(WidthOfScreen(screen));
    const auto screenHeight = static_cast<Dimension>(HeightOfScreen(screen));
    if (!settings.useSlider)
        cutTheLabelToTheScreen(screenHeight);
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(shell, XtNwidth, &width, XtNheight, &height, nullptr);
    if (settings.useSlider && height > screenHeight) {
        Dimension textHeight = 0;
        XtVaGetValues(messageWidget, XmNheight, &textHeight, nullptr);
        const Dimension excess = height - screenHeight;
        XtVaSetValues(messageWidget, XmNheight, static_cast<Dimension>(textHeight > excess ? textHeight - excess : 1),
                      nullptr);
        XtVaSetValues(shell, XtNheight, screenHeight, nullptr);
    }
    if (width > screenWidth)
        XtVaSetValues(shell, XtNwidth, screenWidth, nullptr);
}

void showNotifier()
{
    XtRealizeWidget(shell);
    fitOnTheScreen();
    Dimension width = 0;
    Dimension height = 0;
    XtVaGetValues(shell, XtNwidth, &width, XtNheight, &height, nullptr);

    const std::uint32_t narrowest = minimumWidth(settings.header.size(), settings.iconKind.has_value(),
                                                 static_cast<std::uint32_t>(WidthOfScreen(XtScreen(shell))));
    if (width < narrowest) {
        width = static_cast<Dimension>(narrowest);
        XtVaSetValues(shell, XtNwidth, width, nullptr);
    }

    if (settings.centreWindow) {
        int x = 0;
        int y = 0;
        int areaWidth = 0;
        int areaHeight = 0;
        if (!XineramaScreenDetails(display, 0, &x, &y, &areaWidth, &areaHeight)) {
            x = 0;
            y = 0;
            areaWidth = WidthOfScreen(XtScreen(shell));
            areaHeight = HeightOfScreen(XtScreen(shell));
        }
        XtVaSetValues(shell, XtNx, centredPosition(x, areaWidth, width), XtNy,
                      centredPosition(y, areaHeight, height), nullptr);
    }

    XtMapWidget(shell);

    if (settings.iconKind)
        startSoundPlayer(soundFileFor(*settings.iconKind));
}

} // namespace

int main(int argc, char **argv)
{
    holdClosedStandardOutput();
    const CommandLineOutcome outcome = parseCommandLine({argv + 1, argv + argc});
    if (outcome.exitStatus) {
        std::fputs(outcome.errorText.c_str(), stderr);
        return *outcome.exitStatus;
    }
    settings = outcome.settings;

    // The toolkit sees only the program's name: its own options are not ours.
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argv[0], nullptr};
    XtSetLanguageProc(nullptr, nullptr, nullptr);
    shell = XtOpenApplication(&appContext, applicationClass, nullptr, 0, &toolkitArgc, toolkitArgv,
                              fallbackResources, applicationShellWidgetClass, nullptr, 0);
    display = XtDisplay(shell);
    XtVaSetValues(shell, XtNinitialState, NormalState, XtNtitle, settings.header.c_str(),
                  XtNmappedWhenManaged, False, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    XmAddWMProtocolCallback(shell, XmInternAtom(display, const_cast<char *>("WM_DELETE_WINDOW"), False),
                            closeRequestCallback, nullptr);

    isModernLook(shell, shadeResourceName);
    initXinerama(display); // keeps nothing, on purpose: it only reports a missing Xinerama
    createNotifierWidgets();
    showNotifier();
    XtAppMainLoop(appContext);
    return 0;
}
