#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <map>
#include <source_location>
#include <string>
#include <vector>

#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/save_print_help/generation.h"

inline constexpr const char* PrintSetupTitle = "Print Setup";

// The CUPS scheduler of the test run (cups-session.sh), from its session file.
struct PrinterSession {
    std::string cupsServer;
    std::string printer;      // the PDF printer's name, the default printer
    std::string narrowPrinter;  // a PDF printer of paper narrower than long passwords
    std::string pdfFolder;    // host path of the folder where cups-pdf writes
    std::string unavailable;  // why there is no printer; empty when there is one
};

// Programs that the test starts print through it: the test's environment names its socket.
PrinterSession readPrinterSession();

// The PDFs of documents named "Quorvel" in the session's folder, with their
// sizes and times, so that a new one can be told from those there before.
using PdfSnapshot = std::map<std::string, std::pair<ULONGLONG, ULONGLONG>>;
PdfSnapshot quorvelPdfs(const PrinterSession& session);

// The names of the PDFs that are new or rewritten since `before`, whole or not.
std::vector<std::string> newPdfs(const PrinterSession& session, const PdfSnapshot& before);

// Waits until one PDF is new since `before` and cups-pdf has finished it; gives its name.
std::string waitForNewPdf(const PrinterSession& session, const PdfSnapshot& before,
                          std::source_location where = std::source_location::current());

struct PrintedText {
    int pages = 0;
    std::string text;  // as pdftotext reads it, UTF-8
    std::string offThePage;  // the words that stand beyond their page's edges, if any
};

// Reads the PDF `name` of the session's folder back with pdftotext, then deletes it.
PrintedText takePrintedText(const PrinterSession& session, const std::string& name,
                            std::source_location where = std::source_location::current());

// The text without its white space, where line breaks and centring fall on a
// page; pdftotext's soft hyphens (U+00AD) back as the hyphens they were drawn as.
std::string visibleCharacters(const std::string& text);

// Holds when the page shows, character for character, one of the generation's possible outputs.
testing::AssertionResult isPrintOf(const std::string& pageText, const Generation& generation);

// Holds when the pages show the generation's passwords in order and each line
// of them holds whole passwords only: no password is broken over two lines.
testing::AssertionResult printsEveryPasswordOnOneLine(const std::string& pageText, const Generation& generation);

// Posts File "Print" and waits for the system's print-setup dialog.
HWND openPrintSetup(const Quorvel& quorvel, std::source_location where = std::source_location::current());

// Waits for the system's print-setup dialog that a print command opened.
HWND waitForPrintSetup(const Quorvel& quorvel, std::source_location where = std::source_location::current());

// The session's printer refuses every job while this lives, as a printer out
// of order would: a program's document fails when it ends (EndDoc).
class RefusingPrinter {
public:
    explicit RefusingPrinter(const PrinterSession& session, std::source_location where = std::source_location::current());
    ~RefusingPrinter();
    RefusingPrinter(const RefusingPrinter&) = delete;
    RefusingPrinter& operator=(const RefusingPrinter&) = delete;

private:
    const PrinterSession& session_;
};

// The session's narrow printer is the default printer while this lives, for
// the programs started meanwhile.
class NarrowPrinterAsDefault {
public:
    explicit NarrowPrinterAsDefault(const PrinterSession& session,
                                    std::source_location where = std::source_location::current());
    ~NarrowPrinterAsDefault();
    NarrowPrinterAsDefault(const NarrowPrinterAsDefault&) = delete;
    NarrowPrinterAsDefault& operator=(const NarrowPrinterAsDefault&) = delete;

private:
    const PrinterSession& session_;
};

// Answers the print-setup dialog and waits until it is gone. The program may
// still be printing: wait for what the print makes (a PDF, the focus back).
void answerPrintSetup(HWND printSetup, int button, std::source_location where = std::source_location::current());
