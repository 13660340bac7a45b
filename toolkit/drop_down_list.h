#pragma once

// DropDownList: a control's list of choices of which only the drop-down part
// is ever shown. The list widget itself stays hidden; placed where the
// control wants it, its drop-down opens below that place and closes again on
// request, on a pick or when the user clicks elsewhere.

#include <QComboBox>

namespace toolkit {

class DropDownList : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownList(QWidget* parent = nullptr);

    // Whether the drop-down part is open.
    bool DroppedDown() const { return droppedDown_; }
    // Opens (true) or closes (false) the drop-down part.
    void ShowDropDown(bool open);
    void ToggleDropDown() { ShowDropDown(!droppedDown_); }

    void showPopup() override;
    void hidePopup() override;

  Q_SIGNALS:
    // The user picked an item (click or Enter); the edit text is the item's.
    void Click();
    // The drop-down part closed, however it was closed.
    void DropDownClosed();

  private:
    bool droppedDown_ = false;
};

}  // namespace toolkit
