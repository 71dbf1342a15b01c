/*
 * Checks how an image control on a shown form answers double clicks and loads its picture. Double
 * clicks come in two ways, through the test environment and as Qt mouse events sent straight to
 * the control's widget, and both end in the same handler, which counts them. Pictures are set by
 * path through the property interface, with files written to a temporary directory, and the
 * results are read back from the control and from the label that draws it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/testing/test_env.h"
#include "platform/values/vb_error.h"

namespace gv::ui {
namespace {

class ImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        image = form.add<Image>(QStringLiteral("Image1"));
        image->move({60, 60, 1500, 1500});
        image->on(Ev::DblClick, [this](Event&) { ++doubleClicks; });
        form.show();
    }
    // Returns 0 when the assignment throws nothing. The text of the last failure stays in
    // lastErrorText after a later success, so read it right after the call that failed.
    int errorOf(const QString& path) {
        try {
            image->setProp(u"Picture", path);
        } catch (const VbError& e) {
            lastErrorText = e.description();
            return e.number();
        }
        return 0;
    }
    QString lastErrorText;

    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the form and outlives it.
    test::TestEnv env;
    QTemporaryDir dir;
    Form form{QStringLiteral("FQV2XD122")};
    Image* image = nullptr;
    int doubleClicks = 0;
};

// The kept-oil mark: a fixed picture the person double-clicks, answered only while it shows.
TEST_F(ImageTest, ADoubleClickOfThePersonRaisesDblClickWhileTheImageShows) {
    env.doubleClick(image);
    EXPECT_EQ(doubleClicks, 1);
    image->setVisible(false);
    env.doubleClick(image);
    // Shown again before the form is disabled, so the last double click tests the disabled form
    // alone. The count stays at 1 through both refusals.
    image->setVisible(true);
    form.setEnabled(false);
    env.doubleClick(image);
    EXPECT_EQ(doubleClicks, 1);
}

// A double click in the window reaches the image as the person's DblClick (the picture's own
// widget has no use for it), a single press does not.
TEST_F(ImageTest, ADoubleClickInTheWindowIsThePersonsDblClick) {
    QWidget* widget = image->widget();
    ASSERT_NE(widget, nullptr);
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the count can be checked without running the event
    // loop.
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(doubleClicks, 0);
    QMouseEvent twice(QEvent::MouseButtonDblClick, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &twice);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ImageTest, APictureIsLoadedFromAJpegFileAndStretchedOnRequest) {
    const QString photo = dir.filePath(QStringLiteral("car.jpg"));
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    ASSERT_TRUE(pixels.save(photo, "JPG"));
    image->setProp(u"Picture", photo);
    image->setProp(u"Stretch", true);
    // Stretching leaves the stored pixmap at 40 by 30; the label scales it only when painting.
    EXPECT_EQ(image->pixmap().size(), QSize(40, 30));
    auto* label = qobject_cast<QLabel*>(image->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasScaledContents());
    EXPECT_EQ(label->pixmap().size(), QSize(40, 30));

    // A missing file and a file that holds no picture are refused; the picture stays.
    const QString text = dir.filePath(QStringLiteral("note.jpg"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    // Closing flushes the text to disk before the image tries to read it.
    file.close();
    EXPECT_EQ(errorOf(dir.filePath(QStringLiteral("missing.jpg"))), 53);
    EXPECT_EQ(errorOf(text), 481);
    EXPECT_EQ(lastErrorText, QStringLiteral("ピクチャが不正です。"));
    EXPECT_EQ(image->Picture(), photo);
    // An empty path is not an error: it clears the picture that survived both refusals.
    EXPECT_EQ(errorOf(QString()), 0);
    EXPECT_TRUE(image->pixmap().isNull());
}

}  // namespace
}  // namespace gv::ui
