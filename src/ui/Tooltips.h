#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The tooltips of every control of every screen, in one table: what the
// control does and, when it has one, its key from the shortcut table. A
// control is found by its object name or, for the plain rows of a menu, by
// its text (in whatever language it shows). A tooltip a panel sets on a control later (a reason why a
// button is off) is left as it is.
class Tooltips : public QObject {
    Q_OBJECT
public:
    // The tooltip the table has for the control; empty when none.
    static QString for_widget(const QWidget* w);
    // Fills in the tooltips of `root` and everything in it; controls made
    // later get theirs when the pointer first rests on them.
    static void apply(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static void apply_one(QWidget* w, bool keep_own);
    // Controls made later and a change of language are seen from here on.
    static void watch();
};
