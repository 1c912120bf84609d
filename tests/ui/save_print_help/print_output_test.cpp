// Printing to a real printer: the print-setup dialog, then the page as the
// PDF printer of the run's own CUPS scheduler writes it, read back as text.
#include <gtest/gtest.h>

#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"
#include "tests/ui/save_print_help/generation.h"
#include "tests/ui/save_print_help/printed_pages.h"
#include "tests/ui/save_print_help/settings_choices.h"

namespace {

constexpr const char* TypedByHand = "typed by hand";

class Print : public testing::Test {
protected:
    void SetUp() override {
        session = readPrinterSession();
        if (!session.unavailable.empty()) {
            GTEST_SKIP() << session.unavailable;
        }
    }

    // Prints with the print-setup dialog's OK and reads the page back. A
    // print that works says nothing: by the time its PDF is out, a box the
    // program showed after the print would be up.
    PrintedText printPage(const Quorvel& quorvel) const {
        const PdfSnapshot before = quorvelPdfs(session);
        answerPrintSetup(openPrintSetup(quorvel), IDOK);
        const PrintedText printed = takePrintedText(session, waitForNewPdf(session, before));
        EXPECT_TRUE(drive::findWindows({.className = drive::DialogClass, .owner = quorvel.dialog}).empty())
            << "a box came up after a print that worked";
        EXPECT_EQ(printed.offThePage, "") << "printed beyond the page's edges";
        return printed;
    }

    PrinterSession session;
};

struct PrintCase {
    const char* name;
    SettingsChoice choice;
    bool typeIntoResultEdit;  // before printing, over the passwords shown
};

void PrintTo(const PrintCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintAfterGeneration : public Print, public testing::WithParamInterface<PrintCase> {};

TEST_P(PrintAfterGeneration, PrintsTheOutputTextOnOnePage) {
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, GetParam().choice);
    if (GetParam().typeIntoResultEdit) {
        drive::setWindowText(quorvel.resultEdit(), TypedByHand);
    }

    const PrintedText page = printPage(quorvel);

    EXPECT_EQ(page.pages, 1);
    EXPECT_TRUE(isPrintOf(page.text, generation));
    EXPECT_TRUE(printsEveryPasswordOnOneLine(page.text, generation));
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintAfterGeneration,
                         testing::Values(PrintCase{"StartValues", StartValues, false},
                                         // Wider than the text column: the passwords wrap onto several lines.
                                         PrintCase{"ThreeOf8Letters", ThreeOf8Letters, false},
                                         // Wider than the dialog's column: it widens to hold each password whole.
                                         PrintCase{"TwelveOf16LettersAndSpace", TwelveOf16LettersAndSpace, false},
                                         PrintCase{"TypedTextIsNotPrinted", ThreeOf8Letters, true}),
                         RowName());

// Passwords wider than the text column, and more text than one page holds:
// every character still reaches the paper, in order, the "&" of All Keyboard
// passwords included (the system would take it for a mnemonic prefix), and
// each password whole on its line: the column widens to hold the widest.
TEST_F(Print, WidensTheColumnForPasswordsWiderThanItInsteadOfBreakingThem) {
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, TwoOf34AllKeyboard);

    const PrintedText page = printPage(quorvel);

    EXPECT_EQ(page.pages, 1);
    EXPECT_TRUE(isPrintOf(page.text, generation));
    EXPECT_TRUE(printsEveryPasswordOnOneLine(page.text, generation));
}

TEST_F(Print, ContinuesOnFurtherPagesWhatOnePageCannotHold) {
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, SixtyOf34AllKeyboard);

    const PrintedText pages = printPage(quorvel);

    EXPECT_GT(pages.pages, 1);
    EXPECT_TRUE(isPrintOf(pages.text, generation));
    EXPECT_TRUE(printsEveryPasswordOnOneLine(pages.text, generation));
}

struct NarrowPaperCase {
    const char* name;
    SettingsChoice choice;
    bool passwordsFitThePage;
};

void PrintTo(const NarrowPaperCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintOnNarrowPaper : public Print, public testing::WithParamInterface<NarrowPaperCase> {};

// On paper an inch and a half wide, narrower than the program's window, the
// column keeps within the page (printPage checks that no word stands beyond
// it). Passwords that fit the page stay whole; only those wider than the page
// are broken, where it ends.
TEST_P(PrintOnNarrowPaper, PrintsEveryCharacterOnThePage) {
    const NarrowPrinterAsDefault narrowPaper(session);
    // Started now, the program prints on the narrow printer.
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, GetParam().choice);

    const PrintedText pages = printPage(quorvel);

    EXPECT_TRUE(isPrintOf(pages.text, generation));
    EXPECT_EQ(static_cast<bool>(printsEveryPasswordOnOneLine(pages.text, generation)), GetParam().passwordsFitThePage);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintOnNarrowPaper,
                         testing::Values(NarrowPaperCase{"ThreeOf8Letters", ThreeOf8Letters, true},
                                         NarrowPaperCase{"TwoOf34AllKeyboard", TwoOf34AllKeyboard, false}),
                         RowName());

TEST_F(Print, BeforeAnyGenerationGivesAPageWithoutText) {
    Quorvel quorvel;

    const PrintedText page = printPage(quorvel);

    EXPECT_EQ(page.pages, 1);
    EXPECT_EQ(visibleCharacters(page.text), "");
}

TEST_F(Print, CancellingThePrintSetupPrintsNothing) {
    Quorvel quorvel;
    const PdfSnapshot before = quorvelPdfs(session);

    answerPrintSetup(openPrintSetup(quorvel), IDCANCEL);
    // The printer works through its jobs in order: once the page of this
    // print is out, a page of the cancelled one would be too.
    const Generation generation = chooseAndGenerate(quorvel, StartValues);
    answerPrintSetup(openPrintSetup(quorvel), IDOK);
    const std::string pdf = waitForNewPdf(session, before);

    EXPECT_EQ(newPdfs(session, before), std::vector<std::string>{pdf});
    EXPECT_TRUE(isPrintOf(takePrintedText(session, pdf).text, generation));
}

// Under Wine a page itself cannot be made to fail (pages are spooled to a
// local file); a printer that refuses the job fails the document at its end.
TEST_F(Print, APrintWhoseDocumentFailsIsReported) {
    Quorvel quorvel;
    chooseAndGenerate(quorvel, StartValues);
    {
        RefusingPrinter refusing(session);
        answerPrintSetup(openPrintSetup(quorvel), IDOK);

        const std::string report = takeFailureReport(quorvel.dialog);
        EXPECT_TRUE(report.starts_with("Printing failed: the passwords were not printed")) << report;
    }

    // Once the printer takes jobs again, the next print works, and it alone comes out.
    const Generation generation = chooseAndGenerate(quorvel, ThreeOf8Letters);
    EXPECT_TRUE(isPrintOf(printPage(quorvel).text, generation));
}

}  // namespace
