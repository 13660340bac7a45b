#pragma once

// frmMain: the main window. A frameless form with the self-drawn title bar,
// the three option fields, the three buttons and the preview; it makes
// wallpapers from the create button and from dropped files, and remembers
// the choices. Its design-time properties come from the form file
// (assets/frmMain.json, built in as ":/frmMain.json").

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "app/theme.h"
#include "app/wallpaper_question.h"
#include "job/wallpaper_request.h"
#include "toolkit/dropped_data.h"
#include "toolkit/form.h"
#include "toolkit/picture.h"
#include "toolkit/property_bag.h"

class GCommonDialog;
namespace button {
class ctlButton;
}
namespace field {
class ctlText;
}
namespace frame {
class SkinForm;
}
namespace toolkit {
class PictureBox;
}

class frmMain;

// What the window gets from the web panel, when it is built in: the
// connection check and the panel's start (start-up step 10), and the
// homepage buttons' action. Left empty, the window runs without them.
struct WebPanelHooks {
    std::function<bool()> checkInternet;
    std::function<void(frmMain&)> startWebPanel;
    std::function<void()> openHomepage;
};

class frmMain : public toolkit::Form {
    Q_OBJECT

  public:
    // Builds the window from `formFile` and runs the start-up sequence.
    explicit frmMain(WebPanelHooks web = {},
                     const QString& formFile = QStringLiteral(":/frmMain.json"));
    ~frmMain() override;

    // --- the window's state after start-up
    QString SaveFolder() const { return saveFolder_; }
    QString RegSettingBase;  // "Software\Marivane\Tavix Snipora"
    const Theme& theme() const { return theme_; }

    // --- the controls
    frame::SkinForm* SkinForm1 = nullptr;
    toolkit::PictureBox* Picture2 = nullptr;
    field::ctlText* ctlText1 = nullptr;       // format
    field::ctlText* ctlText2 = nullptr;       // size
    field::ctlText* ctlText3 = nullptr;       // quality
    button::ctlButton* ctlButton1 = nullptr;  // create wallpaper
    button::ctlButton* ctlButton2 = nullptr;  // homepage
    button::ctlButton* ctlButton3 = nullptr;  // the web panel's place
    // The web panel's browser, when one was started; raised at start-up.
    QPointer<QWidget> WebBrowser1;

    // --- the triggers (the controls' events call these)
    // The create button: ask for a picture, make its wallpaper, ask the question.
    void CreateButtonTrigger();
    // Files dropped on the window or on the preview (or given on the command
    // line): each existing plain file in order, then one question.
    void DropTrigger(const toolkit::DroppedData& data);
    // True while a drop or a create is working.
    bool IsWorking() const { return working_ > 0; }

    // --- the preview, from outside for the tests
    // The preview area's visible size: the back colour with the 1-pixel frame.
    void ResetPreview();

  protected:
    void OnUnload(bool& cancel) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls(const toolkit::PropertyBag& form);
    void StartUp();
    void StoreChoices();
    WallpaperRequest RequestFor(const QString& sourcePath) const;
    // Runs the job for one source (on a worker thread while this thread keeps
    // handling events) and shows the result in the preview.
    WallpaperResult MakeOne(const QString& sourcePath);
    void ShowPreview(const WallpaperResult& result);
    void AskQuestion(const RunOutcome& outcome);
    void FormatChanged();

    WebPanelHooks web_;
    QString saveFolder_;
    Theme theme_;
    toolkit::Picture placeholder_;  // the preview's picture until the first wallpaper
    std::unique_ptr<GCommonDialog> commonDialog_;
    int working_ = 0;
    bool closing_ = false;
    bool exposeWatched_ = false;
};
