/*
 * Puts controls with captions of various lengths on a form whose design font is 9 points, shows
 * the form, then reads the text and font back from the Qt widget behind each control. A result
 * passes when the caption is complete apart from inserted line breaks, fits its room, and has a
 * font below 9 points only where shrinking was needed. Caption and size are set before the form is
 * shown, and widgets are looked up afterwards. The last test calls the fitting function directly,
 * without a form.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>

#include <functional>

#include "platform/ui/caption_fit.h"
#include "platform/ui/check.h"
#include "platform/ui/cmd_btn.h"
#include "platform/ui/font.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/num.h"
#include "platform/ui/option.h"
#include "platform/ui/testing/test_env.h"

namespace gv::ui {
namespace {

// Whether every line of a shown caption fits the width and all lines the height, measured
// with the font the widget shows it in.
bool shownWhole(const QString& shown, const QFont& font, const QSize& room) {
    const QFontMetricsF metrics(font);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The ampersand marks the shortcut letter and is not drawn as a character, so counting its
        // width would fail captions that do fit.
        line.remove(QLatin1Char('&'));
        if (metrics.horizontalAdvance(line) > room.width()) {
            return false;
        }
    }
    // Only the gaps between lines count as full line spacings, and the last line counts as the
    // font's pixel size. Two lines thus need one spacing plus one pixel size, and a single line
    // needs the pixel size alone, without the font's leading.
    return (lines.size() - 1) * metrics.lineSpacing() + QFontInfo(font).pixelSize() <= room.height();
}

// Works on its own copy, so the widget's text stays untouched. The result equals the original
// caption only if no break replaced a blank, so captions compared this way must contain none.
QString withoutBreaks(QString text) {
    return text.remove(QLatin1Char('\n'));
}

class CaptionFitTest : public ::testing::Test {
  protected:
    // Declared before the form, so it is constructed first and destroyed last.
    test::TestEnv env;
    Form form{"F"};
    void SetUp() override {
        form.setFontName(QStringLiteral("ＭＳ ゴシック"));
        form.setFontSize(9);
    }
};

// A caption too long for its control is shown whole: broken into lines where the control is
// tall enough, in a smaller font where it is not; one that fits keeps the design font and line.
TEST_F(CaptionFitTest, EveryCaptionedKindShowsItsWholeCaptionInsideItsRoom) {
    struct Case {
        const char* name;
        std::function<Control*(Form&)> make;
        QString caption;
        Rect place;
        bool shrinks;  // the font must get smaller
        int lines;     // lines shown
    };
    auto button = [](Form& f) { return f.add<CmdBtn>("xCmdBtn", 0); };
    auto check = [](Form& f) { return f.add<Check>("xCheck"); };
    auto option = [](Form& f) { return f.add<Option>("xOption", 0); };
    const Case cases[] = {
        {"a function-bar button: two lines at the design size",
         button,
         "定型・作業・部品選択",
         {0, 0, 1230, 840},
         false,
         2},
        {"a one-line tool button: a smaller font", button, "行囲開始行", {0, 0, 900, 330}, true, 1},
        {"a short caption stays as it is", button, "登録", {0, 0, 1230, 840}, false, 1},
        {"a check box too narrow for its caption", check, "原価表示", {0, 0, 900, 240}, true, 1},
        {"a check box that holds its caption", check, "原価", {0, 0, 1200, 240}, false, 1},
        {"an option button too narrow", option, "部品代集計", {0, 0, 1000, 240}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh form, so the design font has to be set again here; the fixture's
        // form plays no part in this test.
        Form f{QStringLiteral("F%1").arg(c.name)};
        f.setFontName(QStringLiteral("ＭＳ ゴシック"));
        f.setFontSize(9);
        Control* control = c.make(f);
        // The three kinds share only the Control pointer here, so the caption is set by property
        // name.
        control->setProp(u"Caption", c.caption);
        control->move(c.place);
        f.show();
        auto* widget = qobject_cast<QAbstractButton*>(control->widget());
        // A failed assertion leaves the whole test, so the cases after it do not run.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(withoutBreaks(widget->text()), c.caption);
        EXPECT_EQ(widget->text().count(QLatin1Char('\n')) + 1, c.lines) << widget->text().toStdString();
        EXPECT_TRUE(shownWhole(widget->text(), widget->font(), captionRoom(*widget)));
        // Comparing the two booleans checks both directions: a caption that needs shrinking must
        // shrink, and one that fits must stay at 9 points.
        EXPECT_EQ(widget->font().pointSizeF() < 9.0, c.shrinks) << widget->font().pointSizeF();
        EXPECT_GE(widget->font().pointSizeF(), kMinCaptionPoints);
        // The member keeps the caption as the form gave it.
        EXPECT_EQ(control->prop(u"Caption").toString(), c.caption);
    }
}

TEST_F(CaptionFitTest, AFramesTitleTooLongForItIsDrawnSmallerOnItsLine) {
    Form f{QStringLiteral("FrameTitle")};
    f.setFontName(QStringLiteral("ＭＳ ゴシック"));
    f.setFontSize(9);
    auto* narrow = f.add<Frame>(QStringLiteral("Frame1"));
    narrow->setCaption(QStringLiteral("軽減措置情報～対象期間：平成29年4月1日から平成31年3月31日まで"));
    narrow->move({0, 0, 4900, 1380});
    auto* wide = f.add<Frame>(QStringLiteral("Frame2"));
    wide->setCaption(QStringLiteral("リサイクル料金内訳"));
    wide->move({0, 1500, 4900, 1380});
    // Qt widgets inherit font settings from their parent unless they set their own, so a smaller
    // title font on the frame could spread to this option button.
    auto* inside = f.add<Option>(QStringLiteral("xOption"), 0, narrow);
    inside->setCaption(QStringLiteral("軽減適用なし"));
    inside->move({120, 300, 2300, 300});
    f.show();
    auto* narrowBox = qobject_cast<QGroupBox*>(narrow->widget());
    auto* wideBox = qobject_cast<QGroupBox*>(wide->widget());
    ASSERT_NE(narrowBox, nullptr);
    // Compared without removing breaks, because a frame title must stay on one line and can only
    // get smaller.
    EXPECT_EQ(narrowBox->title(), narrow->Caption());
    EXPECT_LT(narrowBox->font().pointSizeF(), 9.0);
    // The title has to leave 16 pixels of the frame's width free.
    EXPECT_LE(QFontMetrics(narrowBox->font()).horizontalAdvance(narrowBox->title()), toPixels(4900) - 16);
    EXPECT_EQ(wideBox->font().pointSizeF(), 9.0);
    EXPECT_EQ(inside->widget()->font().pointSizeF(), 9.0) << "the controls inside keep their font";
}

TEST_F(CaptionFitTest, AFieldsCaptionOfAFixedWidthIsShownWhole) {
    Num* num = form.add<Num>("xNum", 0);
    num->setCaption(QStringLiteral("自賠責保険料"));
    num->setCaptionSize(48);  // four characters' room for six
    num->move({0, 0, 2400, 300});
    form.show();
    auto* caption = num->widget()->findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(withoutBreaks(caption->text()), QStringLiteral("自賠責保険料"));
    EXPECT_LT(caption->font().pointSizeF(), 9.0);
    EXPECT_TRUE(shownWhole(caption->text(), caption->font(), caption->contentsRect().size()));

    // Room enough again: the design font comes back.
    num->setCaptionSize(120);
    // The label found earlier is read again without a new lookup, so it must survive the resize.
    // Fitting has to start from the design font each time; starting from the already reduced one
    // would never get back to 9 points.
    EXPECT_EQ(caption->font().pointSizeF(), 9.0);
    EXPECT_EQ(caption->text(), QStringLiteral("自賠責保険料"));
}

TEST_F(CaptionFitTest, ALabelTooShortForItsCaptionShowsItWhole) {
    Label* label = form.add<Label>("xLabel", 0);
    label->setCaption(QStringLiteral("車検満了日が近い車両"));
    label->move({0, 0, 1500, 240});
    form.show();
    auto* shown = qobject_cast<QLabel*>(label->widget());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(withoutBreaks(shown->text()), QStringLiteral("車検満了日が近い車両"));
    // Ten characters do not fit this width and height at 9 points, even with breaks allowed, so
    // the font has to give way.
    EXPECT_LT(shown->font().pointSizeF(), 9.0);
    EXPECT_TRUE(shownWhole(shown->text(), shown->font(), shown->contentsRect().size()));
    EXPECT_EQ(label->Caption(), QStringLiteral("車検満了日が近い車両"));
}

TEST(CaptionFit, ABreakKeepsTheShortcutMarkWithItsLetterAndDropsTheBlank) {
    QFont font = mapFont(QStringLiteral("ＭＳ ゴシック"), 9);
    const QFontMetricsF metrics(font);
    // Room for "Print" but not for "Print all": the break comes at the blank.
    const int width = int(metrics.horizontalAdvance(QStringLiteral("Print all"))) - 2;
    // The width is two pixels short of the whole text measured without its ampersand, while a
    // height of 60 leaves room for a second line, so the font need not shrink.
    const FittedCaption fitted = fitCaption(QStringLiteral("Print &all"), font, QSize(width, 60), true);
    EXPECT_EQ(fitted.text, QStringLiteral("Print\n&all"));
    EXPECT_EQ(fitted.font.pointSizeF(), 9.0);
}

}  // namespace
}  // namespace gv::ui
