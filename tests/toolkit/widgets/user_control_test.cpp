/*
 * Drives UserControl from a host's side, with TestControl logging every life-cycle step so tests
 * can compare their order. The control persists a caption, two colours and a font through
 * PropertyBag, draws on its canvas, and calls its Click callback on a left click or its access
 * key. Tests cover starting new or from a stored bag, saving and ending, ambient and extender
 * properties with twip placement, cursors, access keys, child text boxes and drop-down lists. A
 * last test loads, draws, clicks and saves through a form file.
 */
#include "toolkit/user_control.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>

#include "tests/support/fresh_home.h"
#include "toolkit/drop_down_list.h"
#include "toolkit/form.h"

// The access-key path of a real key press, as Qt's own test library drives it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

using testing_support::InHome;
using toolkit::AmbientProperties;
using toolkit::Color;
using toolkit::FontAttributes;
using toolkit::Form;
using toolkit::PropertyBag;
using toolkit::UserControl;

namespace {

// A small control on the layer: a caption with an access key, two colours
// and a font, persisted; draws a filled face with a 1-pixel border; raises
// Click on a left click that ends on it and on its access key. It records
// every life-cycle step it sees. (Test programs have no moc, so Click is a
// callback here where a real control declares a signal.)
class TestControl : public UserControl {
  public:
    // log_ is a borrowed list that must outlive the control, since ending it at destruction still
    // appends Terminate.
    TestControl(QStringList* log, QWidget* parent = nullptr) : UserControl(parent), log_(log) {}
    // Unloading here, while TestControl still exists, lets Terminate reach this class's
    // OnTerminate.
    ~TestControl() override { Unload(); }

    // Defaults to doing nothing, so Click() can be called before a test installs its own counter.
    std::function<void()> Click = [] {};

    QString Caption() const { return caption_; }
    // The access key is the character after the first &, lowercased: "&OK" gives "o", and no & or
    // a trailing & gives none.
    void setCaption(const QString& caption) {
        caption_ = caption;
        const int amp = caption.indexOf('&');
        setAccessKeys(amp >= 0 && amp + 1 < caption.size() ? caption.mid(amp + 1, 1).toLower()
                                                           : QString());
        Redraw();
        Q_EMIT PropertyChanged("Caption");
    }
    Color FaceColor() const { return face_; }
    // Reported as BackColor, the name this colour has in the property bag.
    void setFaceColor(Color color) {
        face_ = color;
        Redraw();
        Q_EMIT PropertyChanged("BackColor");
    }
    Color ForeColor() const { return fore_; }
    FontAttributes Font() const { return font_; }

  protected:
    void OnInitialize() override { log_->append("Initialize"); }
    void OnInitProperties() override {
        log_->append("InitProperties");
        // A new instance takes its caption from the extender's name, which follows the object
        // name, and its font from the ambient.
        caption_ = Extender().Name();
        font_ = Ambient().Font;
    }
    void OnReadProperties(const PropertyBag& bag) override {
        log_->append("ReadProperties");
        // Going through setCaption keeps the access keys in step with the loaded caption.
        setCaption(bag.Read("Caption", QString("&OK")));
        face_ = bag.Read("BackColor", Color(0xFFFFFF));
        fore_ = bag.Read("ForeColor", Color(0));
        font_ = bag.Read("Font", Ambient().Font);
    }
    void OnWriteProperties(PropertyBag& bag) override {
        log_->append("WriteProperties");
        // Each default matches the one used when reading, so an unchanged value is left out of the
        // bag and still reads back the same.
        bag.WriteProperty("Caption", caption_, QString("&OK"));
        bag.WriteProperty("BackColor", face_, Color(0xFFFFFF));
        bag.WriteProperty("ForeColor", fore_, Color(0));
        // The ambient font is the default both ways, so a font equal to it is not stored.
        bag.WriteProperty("Font", QVariant::fromValue(font_), QVariant::fromValue(Ambient().Font));
    }
    void OnResize() override {
        log_->append("Resize");
        // Resize follows ReadProperties, so this is what paints the loaded colours.
        Redraw();
    }
    void OnShow() override { log_->append("Show"); }
    void OnTerminate() override { log_->append("Terminate"); }
    void OnAmbientChanged(const QString& name) override { log_->append("AmbientChanged " + name); }
    void OnAccessKeyPress(int keyAscii) override {
        log_->append(QString("AccessKeyPress %1").arg(QChar(keyAscii)));
        Click();
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Remembers only whether this press was the left button, for the release to check.
        pressed_ = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click needs a recorded left press and a left release inside the widget rectangle;
        // pressed_ is cleared either way, so a stray release cannot click.
        const bool click = pressed_ && event->button() == Qt::LeftButton &&
                           rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click)
            Click();
    }

  private:
    void Redraw() {
        // Draws only while sited, so setters called before InitNew or Load just store values.
        if (!IsSited())
            return;
        canvas().FillRect({0, 0, ScaleWidth(), ScaleHeight()}, face_);
        // The outline ends at width-1 and height-1 so it lands on the last pixels: an 82 x 27
        // control gets its border at x 0 and 81, y 0 and 26.
        canvas().DrawRectangle(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, fore_);
        update();
    }

    QStringList* log_;
    QString caption_;
    Color face_ = 0xFFFFFF;
    Color fore_ = 0;
    FontAttributes font_;
    bool pressed_ = false;
};

// Packs a pixel with red in the low byte and blue in the high one, to compare with the Color
// values these tests write; a grey such as 0x2B2B2B reads the same either way.
Color At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qRed(p) | qGreen(p) << 8 | qBlue(p) << 16;
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos) {
    // The changing button is always Left, and the held buttons are Left while pressing and none on
    // release, as after a real release.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the control has reacted by the time this returns.
    QApplication::sendEvent(widget, &event);
}

void ClickAt(QWidget* widget, QPoint press, QPoint release) {
    SendMouse(widget, QEvent::MouseButtonPress, press);
    SendMouse(widget, QEvent::MouseButtonRelease, release);
}

}  // namespace

TEST(UserControlLifeCycle, NewInstance) {
    QStringList log;
    Form form;
    auto* control = new TestControl(&log, &form);
    control->setObjectName("ctlTest1");
    control->Extender().Move(150, 150, 1230, 405);
    form.show();  // shown before it has properties: Show waits for them
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    // InitNew runs Initialize, InitProperties, a Resize for the size already set, then the Show
    // that was waiting.
    EXPECT_TRUE(control->InitNew());
    EXPECT_EQ(log, (QStringList{"Initialize", "InitProperties", "Resize", "Show"}));
    EXPECT_EQ(control->Caption(), "ctlTest1");  // a new instance takes its name

    // Once only: a second start, new or stored, does nothing.
    log.clear();
    EXPECT_FALSE(control->InitNew());
    EXPECT_FALSE(control->Load(PropertyBag()));
    EXPECT_TRUE(log.isEmpty());

    // Changing the width through the extender gives one Resize.
    control->Extender().setWidth(3000);
    EXPECT_EQ(log, QStringList{"Resize"});

    log.clear();
    control->hide();
    control->show();
    EXPECT_EQ(log, QStringList{"Show"});

    log.clear();
    // Deleting a sited control ends it, which logs Terminate.
    delete control;
    EXPECT_EQ(log, QStringList{"Terminate"});
}

TEST(UserControlLifeCycle, StoredInstanceSavingAndEnd) {
    QStringList log;
    TestControl control(&log);
    // Sized before loading, so the Resize during Load already has the final size.
    control.resize(82, 27);
    PropertyBag bag;
    bag.WriteProperty("Caption", QString("&Go"));
    EXPECT_TRUE(control.Load(bag));
    EXPECT_EQ(log, (QStringList{"Initialize", "ReadProperties", "Resize"}));  // hidden: no Show

    log.clear();
    control.show();
    EXPECT_EQ(log, QStringList{"Show"});  // its size is known already: no second Resize

    log.clear();
    PropertyBag saved;
    // Save runs only WriteProperties and does not restart the control.
    EXPECT_TRUE(control.Save(saved));
    EXPECT_EQ(log, QStringList{"WriteProperties"});

    log.clear();
    control.Unload();
    control.Unload();
    EXPECT_EQ(log, QStringList{"Terminate"});  // once
    EXPECT_FALSE(control.Save(saved));         // an ended control saves nothing
}

TEST(UserControlLifeCycle, DeleteLaterTerminatesAndANeverSitedControlDoesNot) {
    QStringList log;
    auto* control = new TestControl(&log);
    control->InitNew();
    log.clear();
    control->deleteLater();
    // Processing the deferred delete destroys the control, which ends it as a plain delete would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, QStringList{"Terminate"});

    log.clear();
    // A control never started with InitNew or Load logs nothing, not even Terminate.
    delete new TestControl(&log);
    EXPECT_TRUE(log.isEmpty());
}

TEST(UserControlHost, PropertyChangedNamesTheKey) {
    QStringList log;
    TestControl control(&log);
    control.InitNew();
    QStringList keys;
    // Connected after InitNew, so only the two setters' reports are collected.
    QObject::connect(&control, &UserControl::PropertyChanged,
                     [&](const QString& key) { keys.append(key); });
    control.setCaption("&Apply");
    control.setFaceColor(0x2B2B2B);
    EXPECT_EQ(keys, (QStringList{"Caption", "BackColor"}));
}

TEST(UserControlHost, AmbientChangesAreNoticedByName) {
    QStringList log;
    TestControl control(&log);
    AmbientProperties ambient;
    ambient.UserMode = false;
    control.setAmbient(ambient);  // before siting: taken, not announced
    EXPECT_FALSE(control.Ambient().UserMode);
    control.setObjectName("ctlTest1");
    control.InitNew();
    log.clear();

    ambient.DisplayAsDefault = true;
    ambient.ForeColor = 0x123456;
    control.setAmbient(ambient);
    control.setAmbient(ambient);  // no change, no notice
    // Renaming through the extender reaches the control as the ambient DisplayName.
    control.Extender().setName("ctlTest2");
    EXPECT_EQ(log, (QStringList{"AmbientChanged DisplayAsDefault", "AmbientChanged ForeColor",
                                "AmbientChanged DisplayName"}));
    EXPECT_TRUE(control.Ambient().DisplayAsDefault);
    EXPECT_EQ(control.Ambient().DisplayName, "ctlTest2");
}

TEST(UserControlHost, ExtenderPlacesInTwipsAndKnowsItsContainer) {
    QStringList log;
    Form form;
    QWidget frame(&form);
    auto* control = new TestControl(&log, &form);
    auto extender = control->Extender();
    // At 15 twips per pixel, 6645 / 15 = 443, 630 / 15 = 42, 3000 / 15 = 200 and 345 / 15 = 23,
    // and the getters give the twips back exactly.
    extender.Move(6645, 630, 3000, 345);
    EXPECT_EQ(control->geometry(), QRect(443, 42, 200, 23));
    EXPECT_EQ(extender.Left(), 6645);
    EXPECT_EQ(extender.Top(), 630);
    EXPECT_EQ(extender.Width(), 3000);
    EXPECT_EQ(extender.Height(), 345);
    extender.setLeft(22);  // 1.47 pixels: the nearest pixel
    EXPECT_EQ(control->x(), 1);
    // -23 twips is about -1.53 pixels, which rounds to -2.
    extender.setTop(-23);
    EXPECT_EQ(control->y(), -2);

    EXPECT_EQ(extender.Parent(), &form);
    EXPECT_EQ(extender.Container(), &form);
    // AddControl with a frame makes the frame the container; before that the container is the
    // form, which is also the parent.
    form.AddControl(control, &frame);
    EXPECT_EQ(extender.Container(), &frame);

    TestControl loose(&log);
    // With no parent widget, both Parent and Container are null.
    EXPECT_EQ(loose.Extender().Parent(), nullptr);
    EXPECT_EQ(loose.Extender().Container(), nullptr);
}

TEST(UserControlSurface, MousePointerSetsTheCursor) {
    QStringList log;
    QWidget host;
    TestControl control(&log, &host);
    // Each MousePointer value sets a matching Qt cursor shape: Hourglass gives the wait cursor,
    // SizeNWSE the forward-diagonal resize cursor.
    control.setMousePointer(toolkit::MousePointer::Hourglass);
    EXPECT_EQ(control.MousePointer(), toolkit::MousePointer::Hourglass);
    EXPECT_EQ(control.cursor().shape(), Qt::WaitCursor);
    control.setMousePointer(toolkit::MousePointer::SizeNWSE);
    EXPECT_EQ(control.cursor().shape(), Qt::SizeFDiagCursor);
    // Default clears the control's own cursor instead of setting an arrow.
    control.setMousePointer(toolkit::MousePointer::Default);
    EXPECT_FALSE(control.testAttribute(Qt::WA_SetCursor));  // the host's cursor again
}

TEST(UserControlSurface, AccessKeyPressReachesTheEnabledControl) {
    QStringList log;
    Form form;
    form.resize(200, 100);
    auto* control = new TestControl(&log, &form);
    int clicks = 0;
    control->Click = [&] { ++clicks; };
    PropertyBag bag;
    bag.WriteProperty("Caption", QString("&OK"));
    // Loading "&OK" sets the access key "o" through setCaption.
    control->Load(bag);
    EXPECT_EQ(control->AccessKeys(), "o");
    form.show();
    QApplication::setActiveWindow(&form);
    log.clear();

    // Each press is aimed at the form, not the control, so the control must be found through its
    // access keys rather than through focus.
    auto press = [&](int key, Qt::KeyboardModifiers mods, const QString& text) {
        qt_sendShortcutOverrideEvent(&form, 0, key, mods, text);
    };
    press(Qt::Key_O, Qt::AltModifier, "o");
    EXPECT_EQ(log, QStringList{"AccessKeyPress o"});
    EXPECT_EQ(clicks, 1);

    press(Qt::Key_K, Qt::AltModifier, "k");  // not its key
    press(Qt::Key_O, Qt::NoModifier, "o");   // not an access-key press
    control->setEnabled(false);
    press(Qt::Key_O, Qt::AltModifier, "o");  // disabled
    EXPECT_EQ(clicks, 1);

    control->setEnabled(true);
    control->setCaption("&Cancel");
    press(Qt::Key_O, Qt::AltModifier, "o");  // the old key is gone
    press(Qt::Key_C, Qt::AltModifier, "c");
    // Only the Alt+C press clicked, taking the total from 1 to 2.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.last(), "AccessKeyPress c");
}

TEST(UserControlSurface, TextBoxChildIsBorderlessAndHidden) {
    QStringList log;
    TestControl control(&log);
    control.resize(358, 32);
    // The text box is a child of the control under the given name, frameless and hidden.
    QLineEdit* box = control.AddTextBox("MyTxt");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), &control);
    EXPECT_EQ(control.findChild<QLineEdit*>("MyTxt"), box);
    EXPECT_FALSE(box->hasFrame());
    EXPECT_TRUE(box->isHidden());
}

TEST(UserControlSurface, DropDownOpensBelowTheControlWhileTheListStaysHidden) {
    QStringList log;
    Form form;
    form.setGeometry(100, 100, 400, 100);
    auto* control = new TestControl(&log, &form);
    control->setGeometry(10, 10, 358, 32);
    toolkit::DropDownList* list = control->AddDropDownList("cmbCombo");
    form.show();
    list->addItems({"bmp", "jpg", "png"});
    list->setEditText("gif");  // the value need not be an item
    // Under the value area, its bottom on the control's bottom.
    list->setGeometry(64, 32 - list->height(), 358 - 64, list->height());
    int picks = 0, closes = 0;
    QObject::connect(list, &toolkit::DropDownList::Click, [&] { ++picks; });
    QObject::connect(list, &toolkit::DropDownList::DropDownClosed, [&] { ++closes; });

    // While dropped down, the item view is visible, yet the list widget itself stays hidden.
    list->ToggleDropDown();
    EXPECT_TRUE(list->DroppedDown());
    EXPECT_TRUE(list->view()->isVisible());
    EXPECT_TRUE(list->isHidden());
    // The popup's top must be at or below the control's bottom edge in screen pixels, with one
    // pixel of slack.
    EXPECT_GE(list->view()->window()->geometry().top(),
              control->mapToGlobal(QPoint(0, control->height())).y() - 1);
    list->ToggleDropDown();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_FALSE(list->view()->isVisible());
    // Closing by toggle raises DropDownClosed exactly once.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(list->currentText(), "gif");  // opening and closing changes nothing

    // Picking with Enter in the open drop-down: Click, and the text is the item.
    list->ShowDropDown(true);
    // Row 2 is "png" (bmp, jpg, png). Enter on the view picks it, raises Click once and closes the
    // drop-down.
    list->view()->setCurrentIndex(list->model()->index(2, 0));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(list->view(), &enter);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(list->currentText(), "png");
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_TRUE(list->isHidden());

    // An empty list has nothing to drop down.
    list->clear();
    list->ShowDropDown(true);
    EXPECT_FALSE(list->DroppedDown());
}

TEST(UserControlEndToEnd, CreatedLoadedDrawnClickedSaved) {
    // A form file as a host keeps it: the control's bag inside the form's.
    FontAttributes font;
    font.Name = "Trebuchet MS";
    font.Size = 8.25;
    PropertyBag stored;
    stored.WriteProperty("Caption", QString("&Go"), QString("&OK"));
    stored.WriteProperty("BackColor", Color(0x2B2B2B), Color(0xFFFFFF));
    stored.WriteProperty("ForeColor", Color(0xC4C4C4), Color(0));
    // Font is written without a default, so it is stored whatever its value.
    stored.WriteProperty("Font", QVariant::fromValue(font));
    PropertyBag formBag;
    // The control's bag is stored under its name inside the form's bag, which is saved and read
    // back below.
    formBag.WriteProperty("ctlTest1", QVariant::fromValue(stored));
    ASSERT_TRUE(formBag.Save(InHome("form.json")));

    // Created and loaded.
    QStringList log;
    Form form;
    form.resize(300, 120);
    auto* control = new TestControl(&log, &form);
    control->setObjectName("ctlTest1");
    form.AddControl(control);
    control->Extender().Move(300, 450, 1230, 405);  // (20, 30), 82 x 27 pixels
    const auto loaded = PropertyBag::Load(InHome("form.json"));
    ASSERT_TRUE(loaded);
    // Reading ctlTest1 with an empty-bag default gives the nested control bag, which Load passes
    // to ReadProperties.
    ASSERT_TRUE(control->Load(loaded->Read("ctlTest1", PropertyBag())));
    form.show();
    // Show comes last because Load runs before the form is shown.
    EXPECT_EQ(log, (QStringList{"Initialize", "ReadProperties", "Resize", "Show"}));
    EXPECT_EQ(control->Caption(), "&Go");
    EXPECT_EQ(control->Font(), font);

    // Drawn: its widget shows its canvas.
    const QImage shown = control->grab().toImage();
    // The grab is 82 x 27, the pixel size of the 1230 x 405 twips set above.
    ASSERT_EQ(shown.size(), QSize(82, 27));
    // The corners (0,0) and (81,26) are the ForeColor border; (1,1), the centre and (80,25) lie
    // inside it and show BackColor.
    EXPECT_EQ(At(shown, 0, 0), 0xC4C4C4);
    EXPECT_EQ(At(shown, 81, 26), 0xC4C4C4);
    EXPECT_EQ(At(shown, 1, 1), 0x2B2B2B);
    EXPECT_EQ(At(shown, 40, 13), 0x2B2B2B);
    EXPECT_EQ(At(shown, 80, 25), 0x2B2B2B);

    // Clicked: a press and release on it is one Click; ending off it is none.
    int clicks = 0;
    // The release at (12,11) is inside and clicks; the next one ends at x 200, past the 82-pixel
    // width, and does not.
    control->Click = [&] { ++clicks; };
    ClickAt(control, QPoint(10, 10), QPoint(12, 11));
    EXPECT_EQ(clicks, 1);
    ClickAt(control, QPoint(10, 10), QPoint(200, 11));
    EXPECT_EQ(clicks, 1);

    // Saved back: changed values are written, defaults left out.
    control->setCaption("&OK");
    PropertyBag saved;
    ASSERT_TRUE(control->Save(saved));
    // With the caption back at its default "&OK" it is left out, so the sorted keys hold only the
    // three changed values.
    EXPECT_EQ(saved.Keys(), (QStringList{"BackColor", "Font", "ForeColor"}));
    EXPECT_EQ(saved.Read("BackColor", Color(0xFFFFFF)), 0x2B2B2B);
    // Replacing the control's entry in the form bag and saving again must reload to exactly the
    // saved bag.
    formBag.WriteProperty("ctlTest1", QVariant::fromValue(saved));
    ASSERT_TRUE(formBag.Save(InHome("form.json")));
    EXPECT_EQ(PropertyBag::Load(InHome("form.json"))->Read("ctlTest1", PropertyBag()), saved);

    form.close();
    // Deleting the control ends it, so Terminate is the last logged step.
    delete control;
    EXPECT_EQ(log.last(), "Terminate");
}
