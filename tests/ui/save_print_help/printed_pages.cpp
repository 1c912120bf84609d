#include "tests/ui/save_print_help/printed_pages.h"

#include <algorithm>
#include <cctype>

#include "resources/resource_ids.h"
#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/engine_text.h"
#include "tests/ui/save_print_help/work_folder.h"

namespace {

constexpr const char* SessionFile = QUORVEL_CUPS_SESSION_FILE;

// cups-pdf writes its PDF one or two seconds after the page ends; a busy machine takes longer.
constexpr drive::Timeout PdfTimeout{30000};

// pdftotext ends each page with this, so counting it counts the pages, those without text
// included.
constexpr char PageBreak = '\f';
constexpr const char* SoftHyphen = "\xC2\xAD";

// The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined; halves
// 1 and 5 give 4294967301.
ULONGLONG asNumber(const FILETIME& time) {
    return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

std::string windowsFolder(const PrinterSession& session) {
    return drive::windowsPath(session.pdfFolder) + "\\";
}

// Ghostscript writes the end-of-file mark last.
bool isWholePdf(const std::string& path) {
    const std::string bytes = fileBytes(path).value_or("");
    // Only the last 32 bytes are searched, in a file of 1000 bytes those from 968 on. The minimum
    // keeps the subtraction below from wrapping for a shorter file; a missing or empty one counts
    // as unfinished.
    const std::size_t tail = std::min<std::size_t>(bytes.size(), 32);
    return bytes.find("%%EOF", bytes.size() - tail) != std::string::npos;
}

}  // namespace

PrinterSession readPrinterSession() {
    const std::optional<std::string> text = fileBytes(drive::windowsPath(SessionFile));
    PrinterSession session;
    if (!text) {
        session.unavailable = std::string("no CUPS session: ") + SessionFile
                              + " is missing; run the tests with ctest, whose fixture cups_session starts one";
        return session;
    }
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        const std::string line = text->substr(start, end - start);
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (name == "CUPS_SERVER") {
            session.cupsServer = value;
        } else if (name == "PRINTER") {
            session.printer = value;
        } else if (name == "NARROW_PRINTER") {
            session.narrowPrinter = value;
        } else if (name == "PDF_FOLDER") {
            session.pdfFolder = value;
        } else if (name == "unavailable") {
            session.unavailable = value;
        }
        start = end + 1;
    }
    if (session.unavailable.empty()
        && (session.cupsServer.empty() || session.printer.empty() || session.narrowPrinter.empty()
            || session.pdfFolder.empty())) {
        session.unavailable = std::string(SessionFile) + " names no CUPS_SERVER, PRINTER, NARROW_PRINTER or PDF_FOLDER";
    }
    // Wine's printing reads it on the host side, from the environment that
    // the test started with; a variable set by a Windows program does not get there.
    char server[MAX_PATH] = "";
    GetEnvironmentVariableA("CUPS_SERVER", server, MAX_PATH);
    if (session.unavailable.empty() && session.cupsServer != server) {
        session.unavailable = "CUPS_SERVER is \"" + std::string(server) + "\", not the session's \""
                              + session.cupsServer + "\"; ctest sets it";
    }
    return session;
}

PdfSnapshot quorvelPdfs(const PrinterSession& session) {
    PdfSnapshot pdfs;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((windowsFolder(session) + "Quorvel*.pdf").c_str(), &found);
    // No match and a folder that cannot be searched both give an empty snapshot, and there is no
    // search handle to close.
    if (search == INVALID_HANDLE_VALUE) {
        return pdfs;
    }
    do {
        const ULONGLONG size = (ULONGLONG{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        pdfs[found.cFileName] = {size, asNumber(found.ftLastWriteTime)};
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return pdfs;
}

std::vector<std::string> newPdfs(const PrinterSession& session, const PdfSnapshot& before) {
    std::vector<std::string> names;
    for (const auto& [name, sizeAndTime] : quorvelPdfs(session)) {
        const auto old = before.find(name);
        // If (900, 5) was noted before, a file now at (900, 7) counts as rewritten. Files that
        // have gone since are not reported.
        if (old == before.end() || old->second != sizeAndTime) {
            names.push_back(name);
        }
    }
    return names;
}

std::string waitForNewPdf(const PrinterSession& session, const PdfSnapshot& before, std::source_location where) {
    std::vector<std::string> names;
    const bool found = drive::pollUntil(
        [&] {
            names = newPdfs(session, before);
            // Two new PDFs do not satisfy this, so a print that comes out twice runs into the
            // timeout, and the failure lists both names.
            return names.size() == 1 && isWholePdf(windowsFolder(session) + names.front());
        },
        PdfTimeout);
    if (!found) {
        std::string seen;
        for (const std::string& name : names) {
            seen += " " + name;
        }
        drive::fail("waited " + std::to_string(PdfTimeout.count()) + " ms for one whole new PDF of \"Quorvel\" in "
                        + session.pdfFolder + "; new there:" + (seen.empty() ? " none" : seen),
                    where);
    }
    return names.front();
}

namespace {

std::string pdfToText(const std::string& options, const std::string& hostPdf, std::source_location where) {
    const drive::HostCommandResult result = drive::runHostCommand(
        "pdftotext -q -enc UTF-8 " + options + drive::shellQuoted(hostPdf) + " -", drive::DefaultTimeout, where);
    if (result.exitCode != 0) {
        drive::fail("pdftotext could not read " + hostPdf + " (exit code " + std::to_string(result.exitCode)
                        + "): " + result.output,
                    where);
    }
    return result.output;
}

// The number in the attribute `name`="..." of the tag at `tag` in pdftotext's -bbox page.
double attribute(const std::string& page, std::size_t tag, const std::string& name) {
    const std::size_t at = page.find(name + "=\"", tag);
    return at == std::string::npos ? 0 : std::stod(page.substr(at + name.size() + 2));
}

// The words of pdftotext's -bbox page that do not lie within their page's width.
std::string wordsOffThePage(const std::string& boxes) {
    constexpr double Tolerance = 0.01;  // points
    std::string off;
    double pageWidth = 0;
    for (std::size_t tag = boxes.find('<'); tag != std::string::npos; tag = boxes.find('<', tag + 1)) {
        if (boxes.compare(tag, 6, "<page ") == 0) {
            pageWidth = attribute(boxes, tag, "width");
        } else if (boxes.compare(tag, 6, "<word ") == 0) {
            const double left = attribute(boxes, tag, "xMin");
            const double right = attribute(boxes, tag, "xMax");
            if (left < -Tolerance || right > pageWidth + Tolerance) {
                const std::size_t text = boxes.find('>', tag) + 1;
                off += " \"" + boxes.substr(text, boxes.find('<', text) - text) + "\" from " + std::to_string(left)
                       + " to " + std::to_string(right) + " on a page " + std::to_string(pageWidth) + " wide;";
            }
        }
    }
    return off;
}

}  // namespace

PrintedText takePrintedText(const PrinterSession& session, const std::string& name, std::source_location where) {
    const std::string hostPdf = session.pdfFolder + "/" + name;
    const std::string text = pdfToText("", hostPdf, where);
    const std::string offThePage = wordsOffThePage(pdfToText("-bbox ", hostPdf, where));
    DeleteFileA((windowsFolder(session) + name).c_str());
    return {static_cast<int>(std::count(text.begin(), text.end(), PageBreak)), text, offThePage};
}

// Form feeds are white space too, so text running over several pages joins up: "ab", a line feed,
// "cd" and a form feed give "abcd".
std::string visibleCharacters(const std::string& text) {
    std::string visible;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The soft hyphen is two bytes long, so one more is skipped below. At the end of the text
        // the comparison is cut short, and a lone last byte does not match.
        if (text.compare(i, 2, SoftHyphen) == 0) {
            visible += '-';
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(text[i])) == 0) {
            visible += text[i];
        }
    }
    return visible;
}

// The tick is known only to lie within the span, so a match at one of its ticks is enough. Both
// sides lose their white space first, which makes wrapping and page breaks irrelevant.
testing::AssertionResult isPrintOf(const std::string& pageText, const Generation& generation) {
    const std::string printed = visibleCharacters(pageText);
    const std::vector<std::string> texts = engineTextsWithin(generation.settings, generation.span);
    for (const std::string& text : texts) {
        if (visibleCharacters(text) == printed) {
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "the page shows \"" << printed
                                       << "\", not the engine's text at any tick from " << generation.span.before
                                       << " to " << generation.span.after << "; at " << generation.span.before
                                       << " it is \"" << visibleCharacters(texts.front()) << "\"";
}

namespace {

// The visible characters of each line of `text` that shows any.
std::vector<std::string> visibleLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\n\f", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string visible = visibleCharacters(text.substr(start, end - start));
        if (!visible.empty()) {
            lines.push_back(visible);
        }
        start = end + 1;
    }
    return lines;
}

// The visible characters of each password of an engine text.
std::vector<std::string> visiblePasswords(const std::string& text, const quorvel::engine::GeneratorSettings& settings) {
    const std::size_t unit = static_cast<std::size_t>(settings.length) + 6;
    std::vector<std::string> passwords;
    for (std::size_t start = 0; start + unit <= text.size(); start += unit) {
        passwords.push_back(visibleCharacters(text.substr(start, static_cast<std::size_t>(settings.length))));
    }
    return passwords;
}

}  // namespace

testing::AssertionResult printsEveryPasswordOnOneLine(const std::string& pageText, const Generation& generation) {
    const std::string printed = visibleCharacters(pageText);
    for (const std::string& text : engineTextsWithin(generation.settings, generation.span)) {
        if (visibleCharacters(text) != printed) {
            continue;
        }
        const std::vector<std::string> passwords = visiblePasswords(text, generation.settings);
        std::size_t next = 0;
        for (const std::string& line : visibleLines(pageText)) {
            std::size_t used = 0;
            while (used < line.size() && next < passwords.size()
                   && line.compare(used, passwords[next].size(), passwords[next]) == 0) {
                used += passwords[next].size();
                ++next;
            }
            if (used < line.size()) {
                const std::string broken = next < passwords.size() ? passwords[next] : "";
                return testing::AssertionFailure() << "the line \"" << line << "\" breaks the password \"" << broken
                                                   << "\" (password " << next + 1 << " of " << passwords.size() << ")";
            }
        }
        if (next < passwords.size()) {
            return testing::AssertionFailure() << "the pages end before password " << next + 1 << ", \""
                                               << passwords[next] << "\"";
        }
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the pages do not show the generation's passwords: \"" << printed << "\"";
}

HWND openPrintSetup(const Quorvel& quorvel, std::source_location where) {
    drive::postCommand(quorvel.dialog, IDM_PRINT, where);
    return waitForPrintSetup(quorvel, where);
}

HWND waitForPrintSetup(const Quorvel& quorvel, std::source_location where) {
    return drive::waitForWindow({.caption = PrintSetupTitle,
                                 .className = drive::DialogClass,
                                 .processId = quorvel.program.id(),
                                 .owner = quorvel.dialog},
                                drive::DefaultTimeout, where);
}

namespace {

// Runs `command` with the name of `printer` after it.
void runCupsCommand(const PrinterSession& session, const std::string& command, const std::string& printer,
                    std::source_location where) {
    // cupsaccept, cupsreject and lpadmin are in the system's folders, which a user's PATH may lack.
    const drive::HostCommandResult result = drive::runHostCommand(
        "PATH=\"$PATH:/usr/sbin:/sbin\" CUPS_SERVER=" + drive::shellQuoted(session.cupsServer) + " " + command + " "
            + drive::shellQuoted(printer),
        drive::DefaultTimeout, where);
    if (result.exitCode != 0) {
        drive::fail(command + " " + printer + " failed (exit code " + std::to_string(result.exitCode)
                        + "): " + result.output,
                    where);
    }
}

}  // namespace

RefusingPrinter::RefusingPrinter(const PrinterSession& session, std::source_location where) : session_(session) {
    runCupsCommand(session_, "cupsreject", session_.printer, where);
}

RefusingPrinter::~RefusingPrinter() {
    try {
        runCupsCommand(session_, "cupsaccept", session_.printer, std::source_location::current());
    } catch (const drive::DriverError& error) {
        ADD_FAILURE() << error.what();
    }
}

NarrowPrinterAsDefault::NarrowPrinterAsDefault(const PrinterSession& session, std::source_location where)
    : session_(session) {
    runCupsCommand(session_, "lpadmin -d", session_.narrowPrinter, where);
}

NarrowPrinterAsDefault::~NarrowPrinterAsDefault() {
    try {
        runCupsCommand(session_, "lpadmin -d", session_.printer, std::source_location::current());
    } catch (const drive::DriverError& error) {
        ADD_FAILURE() << error.what();
    }
}

void answerPrintSetup(HWND printSetup, int button, std::source_location where) {
    drive::answer(printSetup, button, where);
    drive::waitUntilGone(printSetup, drive::DefaultTimeout, where);
}
