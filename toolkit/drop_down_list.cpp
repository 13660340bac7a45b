#include "toolkit/drop_down_list.h"

namespace toolkit {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
    // Editable, so its text may be a value that is not one of the items.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    hide();
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT Click(); });
}

void DropDownList::ShowDropDown(bool open) {
    if (open)
        showPopup();
    else
        hidePopup();
}

void DropDownList::showPopup() {
    if (count() == 0 || droppedDown_)
        return;
    droppedDown_ = true;
    QComboBox::showPopup();
}

void DropDownList::hidePopup() {
    QComboBox::hidePopup();
    if (!droppedDown_)
        return;
    droppedDown_ = false;
    Q_EMIT DropDownClosed();
}

}  // namespace toolkit
