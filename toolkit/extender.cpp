#include "toolkit/extender.h"

#include "toolkit/form.h"
#include "toolkit/screen.h"

namespace toolkit {

int Extender::Left() const {
    return PixelsToTwips(control_->x());
}

int Extender::Top() const {
    return PixelsToTwips(control_->y());
}

int Extender::Width() const {
    return PixelsToTwips(control_->width());
}

int Extender::Height() const {
    return PixelsToTwips(control_->height());
}

void Extender::setLeft(int twips) {
    control_->move(TwipsToPixels(twips), control_->y());
}

void Extender::setTop(int twips) {
    control_->move(control_->x(), TwipsToPixels(twips));
}

void Extender::setWidth(int twips) {
    control_->resize(TwipsToPixels(twips), control_->height());
}

void Extender::setHeight(int twips) {
    control_->resize(control_->width(), TwipsToPixels(twips));
}

void Extender::Move(int leftTwips, int topTwips, int widthTwips, int heightTwips) {
    control_->setGeometry(TwipsToPixels(leftTwips), TwipsToPixels(topTwips),
                          TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
}

QWidget* Extender::Container() const {
    if (const Form* form = Parent()) {
        if (QWidget* container = form->ContainerOf(control_))
            return container;
    }
    return control_->parentWidget();
}

Form* Extender::Parent() const {
    return Form::HostOf(control_);
}

}  // namespace toolkit
