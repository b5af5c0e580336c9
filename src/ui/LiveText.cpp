#include "ui/LiveText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace {

// A child of the widget it watches, so it goes with it. Watching the widget
// it runs before the widget and its children hear of the switch; as a child
// itself it hears of it in its turn among them, after those made before it.
class Follower : public QObject {
public:
    enum class When { Before, AfterChildren };

    Follower(QWidget* w, std::function<void()> again, When when) : QObject(w), again_(std::move(again)), when_(when) {
        if (when_ == When::Before) w->installEventFilter(this);
    }

    bool event(QEvent* event) override {
        if (when_ == When::AfterChildren && event->type() == QEvent::LanguageChange) again_();
        return QObject::event(event);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) again_();
        return false;
    }

private:
    std::function<void()> again_;
    When when_;
};

}  // namespace

namespace LiveText {

void follow(QWidget* w, std::function<void()> again) {
    if (w) new Follower(w, std::move(again), Follower::When::Before);
}

void keep(QWidget* w, std::function<void()> word) {
    word();
    follow(w, std::move(word));
}

void set(QLabel* label, const char* context, const char* source) {
    keep(label, [label, context, source] { label->setText(QCoreApplication::translate(context, source)); });
}

void set(QAbstractButton* button, const char* context, const char* source) {
    keep(button, [button, context, source] { button->setText(QCoreApplication::translate(context, source)); });
}

void after(QWidget* panel, std::function<void()> refill) {
    if (panel) new Follower(panel, std::move(refill), Follower::When::AfterChildren);
}

}  // namespace LiveText
