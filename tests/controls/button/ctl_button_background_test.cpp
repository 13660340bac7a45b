// Transparent blends a real picture of what lies behind the button: its
// container's persistent image at its place, or a registered source.

#include <gtest/gtest.h>

#include "tests/controls/button/button_fixture.h"
#include "toolkit/background_source.h"
#include "toolkit/picture_box.h"

using button::ctlButton;
using button::Rgb;
using button_test::Host;

TEST(CtlButtonBackground, ContainerImageShowsThroughAtTheButtonsPlace) {
    Host host;
    auto* box = new toolkit::PictureBox(&host.form);
    box->setGeometry(0, 0, 200, 100);
    // A red image with one blue pixel at (35, 22), under a button placed at (30, 20) inside the
    // picture box.
    box->canvas().Clear(Rgb(255, 0, 0));
    box->canvas().SetPixel(35, 22, Rgb(0, 0, 255));
    ctlButton* b = host.Add("b", {30, 20, 40, 25}, nullptr, box);
    b->setstyle(10);  // a white face
    b->setCaption(QString());
    // Style 10 gives a white face and the caption is empty, so the checked pixels show only the
    // face blended with the box. At strength 128 white over red gives (255, 127, 127). Button
    // pixel (5, 2) sits on container pixel (35, 22), the blue one, so it gives (127, 127, 255).
    b->setTransparent(128);
    const toolkit::Canvas& c = b->canvas();
    EXPECT_EQ(c.GetPixel(20, 12), Rgb(255, 127, 127)) << "about half strength";
    EXPECT_EQ(c.GetPixel(5, 2), Rgb(127, 127, 255)) << "the container at (30, 20) + (5, 2)";
}

TEST(CtlButtonBackground, RegisteredSourceAtTheGivenPoint) {
    Host host;
    ctlButton* b = host.Add("b", {10, 10, 40, 25});
    b->setstyle(10);
    b->setCaption(QString());
    // Green picture with one black pixel at (60, 70). With source offset (50, 60), button pixel
    // (10, 10) reads that black pixel and (11, 10) reads green.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(QColor(0, 255, 0));
    picture.setPixel(60, 70, qRgb(0, 0, 0));
    QObject owner;
    // The lambda captures `picture` by reference, so the picture has to exist while the handle is
    // registered.
    const toolkit::BackgroundHandle handle =
        toolkit::RegisterBackground(&owner, [&picture] { return picture; });
    // A handle of 0 counts as a failed registration.
    ASSERT_NE(handle, 0);
    b->setSourceContainer(handle);
    b->setSourceLeft(50);
    b->setSourceTop(60);
    // At 255 only the source shows, with nothing of the white face mixed in, so the pixel over the
    // black point must equal 0.
    b->setTransparent(255);
    EXPECT_EQ(b->canvas().GetPixel(10, 10), 0) << "only the source at 255";
    EXPECT_EQ(b->canvas().GetPixel(11, 10), Rgb(0, 255, 0));
    toolkit::UnregisterBackground(handle);
    // Once unregistered, the handle resolves to a null image.
    EXPECT_TRUE(toolkit::ResolveBackground(handle).isNull());
}
