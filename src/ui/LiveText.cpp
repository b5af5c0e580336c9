#include "ui/LiveText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

// A child of the widget it watches, so it goes with it.
class Follower : public QObject {
public:
    Follower(QWidget* w, std::function<void()> again) : QObject(w), again_(std::move(again)) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) again_();
        return false;
    }

private:
    std::function<void()> again_;
};

}  // namespace

namespace LiveText {

void follow(QWidget* w, std::function<void()> again) {
    if (w) new Follower(w, std::move(again));
}

void set(QLabel* label, const char* context, const char* source) {
    auto apply = [label, context, source] { label->setText(QCoreApplication::translate(context, source)); };
    apply();
    follow(label, apply);
}

void set(QAbstractButton* button, const char* context, const char* source) {
    auto apply = [button, context, source] { button->setText(QCoreApplication::translate(context, source)); };
    apply();
    follow(button, apply);
}

}  // namespace LiveText
