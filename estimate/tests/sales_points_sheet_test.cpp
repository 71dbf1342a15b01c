// The sales points dialog (five lines and a photo picked by file dialog) and the auction listing
// sheet of a stock vehicle (its photo on A4, previewed over the estimate form, printed to PDF).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>

#include "estimate/dialogs/afqv2vseo_aa.h"
#include "estimate/dialogs/fqv2vseo07.h"
#include "estimate/fqv2vseo01.h"
#include "estimate/mqv2vsestorder.h"
#include "estimate/tests/estimate_fixture.h"
#include "estimate/tests/read_back.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/report/preview.h"
#include "platform/report/testing/fake_print_system.h"
#include "platform/report/testing/pdf_probe.h"
#include "platform/settings/install_root.h"
#include "platform/suite/clsccol.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/field.h"
#include "platform/ui/frame.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/values/vb.h"

namespace garavio::estimate {
namespace {

using testing::textOf;

// Creates the parent folder first, because QImage::save makes no folders and the listing photo
// lies in subfolders of the install home. Returns false when the write fails, so callers assert on
// it before relying on the photo.
bool writeJpeg(const QString& path, QColor colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(120, 90, QImage::Format_RGB32);
    // A QImage built from a size starts with undefined pixels, so it is filled before it is saved.
    image.fill(colour);
    return image.save(path, "JPG");
}

// Opens the dialog through the estimate form's own button, so each opening reads the photo path
// and lines afresh from gclsCCOLEO. Tests therefore close the dialog, change the record and reopen
// it to set up a state.
class SalesPoints : public ::testing::Test {
  protected:
    // Has to run before reopen(), which dereferences form. Passing false for correct brings the
    // dialog up in read-only mode.
    FQV2VSEO07& open(bool correct = true) {
        form = fixture.openClean(1, 1, correct);
        return reopen();
    }
    FQV2VSEO07& reopen() {
        dialog = fixture.openDialog<FQV2VSEO07>(*form, QStringLiteral("FQV2VSEO07"),
                                                [this] { form->xCmdBtn1_Click(1); });
        return *dialog;
    }
    // Button 10 confirms and writes to the record, 11 goes back and leaves the record alone. Time
    // is then advanced by 500 before the caller reads the record or opens the next dialog.
    void closeWith(int button) {
        dialog->xCmdBtn_Click(button);
        fixture.env.advance(500);
    }
    // The hint stands in for a photo that cannot be shown, so it is also visible when a path is
    // stored but its file is missing. It reads the open dialog, so call it before closeWith().
    bool hintShown() const { return dialog->PLabel0(0)->Visible(); }
    void TearDown() override {
        // A test that ends with its dialog open is closed by 11, which stores nothing, before the
        // fixture closes the form beneath it. The QPointer is null if the dialog has already been
        // destroyed.
        if (dialog != nullptr && dialog->isLoaded()) {
            closeWith(11);
        }
        fixture.close();
    }

    testing::EstimateFixture fixture;
    FQV2VSEO01* form = nullptr;
    QPointer<FQV2VSEO07> dialog;
    QTemporaryDir files;
};

TEST_F(SalesPoints, PhotoIsPickedFromTheImagesFolderAndKeptAcrossACancelledSecondChoice) {
    const QString first = files.filePath(QStringLiteral("first.jpg"));
    const QString second = files.filePath(QStringLiteral("second.jpg"));
    ASSERT_TRUE(writeJpeg(first, Qt::red));
    ASSERT_TRUE(writeJpeg(second, Qt::blue));
    open();
    closeWith(11);
    // The path is emptied while no dialog is open, so the next opening starts without a photo
    // whatever order 1 holds.
    gclsCCOLEO->SetValue(u"TVSE-PhotoPath", QString());
    FQV2VSEO07& d = reopen();
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(d.PImage0(0)->Picture().isEmpty());

    // The answer is set before the double click because the file dialog opens, and is answered,
    // within it.
    fixture.env.chooseFile(first);
    // Without a photo the double click goes to the hint label; once a photo hides the hint, later
    // choices go through the image itself.
    fixture.env.doubleClick(d.PLabel0(0));
    ASSERT_EQ(fixture.env.fileDialogs().size(), 1);
    const gv::ui::FileDialog& shown = fixture.env.fileDialogs().at(0);
    EXPECT_EQ(shown.title, QStringLiteral("車両販売見積画像ファイルの選択 - ") + gstrTitleName3);
    EXPECT_EQ(shown.filter, QStringLiteral("JPEG画像ファイル(*.JPG)|*.jpg"));
    const QString images = QDir(gv::InstallRoot::programsDir()).filePath(QStringLiteral("IMAGES"));
    EXPECT_EQ(shown.initDir, images);
    EXPECT_EQ(d.PImage0(0)->Tag(), first);
    EXPECT_EQ(d.PImage0(0)->Picture(), first);
    EXPECT_FALSE(hintShown());

    // The second choice is cancelled: the first photo stays; it was offered the same folder.
    fixture.env.chooseFile(std::nullopt);
    fixture.env.doubleClick(d.PImage0(0));
    ASSERT_EQ(fixture.env.fileDialogs().size(), 2);
    EXPECT_EQ(fixture.env.fileDialogs().at(1).initDir, images);
    EXPECT_EQ(d.PImage0(0)->Tag(), first);
    fixture.env.chooseFile(second);
    fixture.env.doubleClick(d.PImage0(0));
    // The start folder follows the path stored when the dialog opened, not the picks made since:
    // choices 0 to 2 all start at IMAGES although a photo is already shown, and only choice 3,
    // after confirm and reopen, starts at the second photo.
    EXPECT_EQ(fixture.env.fileDialogs().at(2).initDir, images);
    closeWith(10);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-PhotoPath"), second);

    // Opened again, the file dialog starts at the photo itself.
    FQV2VSEO07& again = reopen();
    EXPECT_EQ(again.PImage0(0)->Picture(), second);
    fixture.env.chooseFile(std::nullopt);
    fixture.env.doubleClick(again.PImage0(0));
    EXPECT_EQ(fixture.env.fileDialogs().at(3).initDir, second);
}

TEST_F(SalesPoints, DeletingThePhotoCountsOnlyOnConfirmAndAMissingFileKeepsItsPath) {
    const QString photo = files.filePath(QStringLiteral("car.jpg"));
    ASSERT_TRUE(writeJpeg(photo, Qt::green));
    const QString gone = files.filePath(QStringLiteral("gone.jpg"));
    struct Case {
        const char* what;
        QString stored;
        bool remove;  // 画像削除 pressed
        int button;
        QString after;
        bool hint;
    };
    // In "delete, back" the two results differ: the screen has lost its photo, so the hint shows,
    // yet button 11 leaves the stored path. In "missing file, confirm" the hint shows too, but
    // confirm must write the path back rather than empty it.
    const Case cases[] = {
        {"delete, confirm", photo, true, 10, QString(), true},
        {"delete, back", photo, true, 11, photo, true},
        {"missing file, confirm", gone, false, 10, gone, true},
        {"photo, confirm", photo, false, 10, photo, false},
    };
    open();
    closeWith(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the stored path itself, so it does not depend on what the case before
        // left.
        gclsCCOLEO->SetValue(u"TVSE-PhotoPath", c.stored);
        FQV2VSEO07& d = reopen();
        if (c.remove) {
            fixture.env.click(d.xCmdBtn1(0));
        }
        EXPECT_EQ(hintShown(), c.hint);
        closeWith(c.button);
        EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-PhotoPath"), c.after);
    }
}

TEST_F(SalesPoints, LinesAreLimitedToTheirColumnsBytesAndStoredOnConfirmOnly) {
    FQV2VSEO07& d = open();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.xTVS(i)->MaxLengthB(), 100);
    }
    d.xTVS(0)->SetFocus();
    d.xTVS(0)->setText(QString());
    // The limit counts bytes, not characters: 長 takes two, so 50 of them fill the 100 bytes and
    // the 51st is refused. The text goes in as typed keys, after the line is emptied, so that
    // nothing already there uses up the limit.
    fixture.env.type(QString(51, QChar(u'長')));
    EXPECT_EQ(d.xTVS(0)->Text(), QString(50, QChar(u'長')));
    d.xTVS(4)->setText(QStringLiteral("禁煙車"));
    closeWith(11);
    // The same text is entered twice, first left by 11 and then by 10, so its arrival in the
    // record can only come from the confirm.
    EXPECT_NE(textOf(gclsCCOLEO, u"TVSE-SalesMSG5"), QStringLiteral("禁煙車"));
    FQV2VSEO07& again = reopen();
    again.xTVS(4)->setText(QStringLiteral("禁煙車"));
    closeWith(10);
    EXPECT_EQ(textOf(gclsCCOLEO, u"TVSE-SalesMSG5"), QStringLiteral("禁煙車"));
}

TEST_F(SalesPoints, ARecordWithoutPhotoOrLineColumnsHidesThePhotoAndStoresOnlyItsLines) {
    open();
    closeWith(11);
    // A database of an older make: the header lacks the photo and the last line.
    const Record full = gclsCCOLEO;
    auto older = std::make_shared<gv::suite::clsCCOL>();
    gv::db::Recordset rs;
    rs.open(QStringLiteral("SELECT [TVSE-SalesMSG1], [TVSE-SalesMSG2], [TVSE-SalesMSG3], [TVSE-SalesMSG4] "
                           "FROM TVSEstOrderInfo WHERE [TVSE-OrderNo] = 1"),
            *gcnEstOrder);
    // This assertion can end the test, so it stands before the global record is replaced; after
    // the swap only EXPECT checks are used, and the full record is put back in every case.
    ASSERT_TRUE(older->LoadRecord(rs));
    rs.close();
    gclsCCOLEO = older;
    FQV2VSEO07& d = reopen();
    for (gv::ui::Control* hidden :
         std::initializer_list<gv::ui::Control*>{d.PImage0(0), d.PLabel0(0), d.xLVSInfo(0), d.xCmdBtn1(0)}) {
        EXPECT_FALSE(hidden->Visible()) << hidden->name().toStdString();
    }
    EXPECT_EQ(d.xTVS(4)->Text(), QString());
    d.xTVS(0)->setText(QStringLiteral("一行目"));
    // The fifth line has no column in this record. Confirm has to drop the text, neither failing
    // nor adding the column.
    d.xTVS(4)->setText(QStringLiteral("どこにも入らない"));
    closeWith(10);
    EXPECT_EQ(gv::vb::cstr(older->GetValue(u"TVSE-SalesMSG1")), QStringLiteral("一行目"));
    EXPECT_FALSE(older->Exists(u"TVSE-SalesMSG5"));
    gclsCCOLEO = full;
}

TEST_F(SalesPoints, ReadOnlyModeTakesOnlyCancel) {
    FQV2VSEO07& d = open(false);
    EXPECT_FALSE(d.xCmdBtn(10)->Enabled());
    EXPECT_FALSE(d.SubFrame(6)->Enabled());
    // No answer is prepared for a file dialog here, as none may open.
    fixture.env.doubleClick(d.PImage0(0));
    EXPECT_TRUE(fixture.env.fileDialogs().isEmpty());
}

// --- the auction listing sheet -----------------------------------------------------------------

class ListingSheet : public ::testing::Test {
  protected:
    void SetUp() override {
        // Branch and store are set before the form is opened; the test without a photo changes
        // both to 1.
        fixture.branch = 2;
        fixture.store = 2;
    }
    void TearDown() override {
        // The sheet goes before the form that owns its preview. This also runs after a failed
        // assertion, and when no sheet exists.
        AFQV2VSEO_AA::release();
        fixture.close();
        if (!picture.isEmpty()) {
            // The photo is written under the install home, not in a temporary folder, so it has to
            // be deleted here or later tests would find it.
            QFile::remove(picture);
        }
    }
    // Gives null when there is no sheet, so tests assert the result before using it.
    gv::report::ReportPreview* preview() const {
        AFQV2VSEO_AA* sheet = AFQV2VSEO_AA::instance();
        return sheet != nullptr ? sheet->report().preview() : nullptr;
    }

    testing::EstimateFixture fixture;
    gv::report::testing::FakePrintSystem printers{{}, QString()};
    QString picture;
};

TEST_F(ListingSheet, WithoutTheStockVehiclesPhotoNothingOpens) {
    fixture.branch = 1;
    fixture.store = 1;
    FQV2VSEO01* form = fixture.open(1, 1);
    ASSERT_NE(form, nullptr);
    form->xCmdBtn1_Click(7);
    EXPECT_EQ(AFQV2VSEO_AA::instance(), nullptr);
    // An open sheet disables the form, so a press that opens nothing must not leave it disabled.
    EXPECT_TRUE(form->Enabled());
    EXPECT_TRUE(fixture.env.messages().isEmpty());
}

TEST_F(ListingSheet, ShowsThePhotoOverTheEstimateFormPrintsItOnA4AndLetsTheFormGoHoweverItCloses) {
    FQV2VSEO01* form = fixture.open(1, 2);
    ASSERT_NE(form, nullptr);
    picture = QDir(gv::InstallRoot::home()).filePath(QStringLiteral("VSIMAGE/1804/B456_21.jpg"));
    ASSERT_TRUE(writeJpeg(picture, QColor(0x30, 0x60, 0x90)));

    form->xCmdBtn1_Click(7);
    gv::report::ReportPreview* shown = preview();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isShown());
    EXPECT_EQ(shown->owner(), form);
    EXPECT_FALSE(form->Enabled());
    EXPECT_EQ(shown->Left(), form->Left() + 100);
    EXPECT_EQ(shown->Top(), form->Top() + 3400);
    EXPECT_EQ(shown->Width(), form->Width() - 200);
    // The preview keeps 100 clear of the form's left, right and bottom edges and starts 3400 down.
    // With a form 10000 high it is 6500 high and ends at 3400 + 6500 = 9900.
    EXPECT_EQ(shown->Height(), form->Height() - 3500);
    const QString tag = form->xFVS(1)->Text() + QStringLiteral("　オークション出品票");
    EXPECT_EQ(AFQV2VSEO_AA::instance()->report().Tag, tag);
    EXPECT_EQ(shown->Caption(), tag);
    // Printing, zoom and paging stay; the other standard tools are gone; the close tool is added.
    for (int tool = 0; tool <= 20; ++tool) {
        // Of tools 0 to 20, seven stay: 2, 11 to 13 and 15 to 17. The added close tool is 21, just
        // past this loop.
        const bool kept = tool == 2 || (tool >= 11 && tool <= 13) || (tool >= 15 && tool <= 17);
        EXPECT_EQ(shown->control(QStringLiteral("Tool"), tool) != nullptr, kept) << tool;
    }
    auto* close = dynamic_cast<gv::ui::CmdBtn*>(shown->control(QStringLiteral("Tool"), 21));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Caption(), QStringLiteral("【閉じる】"));

    const gv::report::Document& document = AFQV2VSEO_AA::instance()->report().document();
    ASSERT_EQ(document.pages.size(), 1u);
    // Paper size 9 is A4 and orientation 1 is portrait in the Windows printer settings; the PDF's
    // page size confirms both below.
    EXPECT_EQ(document.setup.paperSize, 9);
    EXPECT_EQ(document.setup.orientation, 1);
    ASSERT_EQ(document.pages[0].items.size(), 1u);
    const auto& photo = std::get<gv::report::ImageItem>(document.pages[0].items[0]);
    EXPECT_FALSE(photo.image.isNull());
    // QRectF takes left, top, width and height, so the photo starts at 1471, 1503 and reaches
    // 10275, 13283.
    EXPECT_EQ(photo.rect, QRectF(1440 + 31, 1440 + 63, 8804, 11780));

    // Printed to "PDFファイル": one A4 portrait page holding the one photo.
    const QDir output(gv::InstallRoot::outputDir());
    // The names already present are noted so that only the new PDF is counted and deleted. A print
    // that overwrote an existing name would count as none.
    const QStringList before = output.entryList({QStringLiteral("*.pdf")});
    printers.answerDialog(gv::report::PrintSystem::kPdfPrinter);
    fixture.env.click(shown->control(QStringLiteral("Tool"), 2));
    QStringList written = output.entryList({QStringLiteral("*.pdf")});
    for (const QString& name : before) {
        written.removeAll(name);
    }
    ASSERT_EQ(written.size(), 1);
    const QString pdf = output.filePath(written.at(0));
    const auto info = gv::report::testing::pdfInfo(pdf);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 1);
    // A4 is 210 by 297 mm, about 595.3 by 841.9 points, hence the tolerance of 1.
    EXPECT_NEAR(info->widthPt, 595, 1);
    EXPECT_NEAR(info->heightPt, 842, 1);
    EXPECT_EQ(gv::report::testing::pdfImages(pdf).size(), 1u);
    QFile::remove(pdf);

    // 【閉じる】 gives the estimate form back, whose activation releases the sheet.
    QPointer<gv::report::ReportPreview> closed = shown;
    fixture.env.click(close);
    EXPECT_TRUE(form->Enabled());
    // The preview may be hidden or already destroyed at this point; the QPointer allows for both,
    // where the plain pointer could dangle.
    EXPECT_FALSE(closed != nullptr && closed->isShown());
    // The release comes with the form's activation, so time has to move on before the instance is
    // gone.
    fixture.env.advance(1);
    EXPECT_EQ(AFQV2VSEO_AA::instance(), nullptr);

    // A second press makes a fresh sheet; closed by its close box, the form is given back too.
    form->xCmdBtn1_Click(7);
    gv::report::ReportPreview* again = preview();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(form->Enabled());
    EXPECT_EQ(again->Left(), form->Left() + 100);
    fixture.env.closeBox(*again);
    EXPECT_TRUE(form->Enabled());
}

}  // namespace
}  // namespace garavio::estimate
