#pragma once

#include <QWidget>

class QLabel;

// The help overlay: every key of the shortcut table, grouped, over a dimmed
// world. While it shows it takes every key, so nothing behind it acts; F1,
// ? and Esc close it, and so does a click.
class ShortcutHelp : public QWidget {
    Q_OBJECT
public:
    explicit ShortcutHelp(QWidget* parent);

    void toggle();
    void open();
    void close_help();
    bool is_open() const { return !isHidden(); }
    QWidget* card() const { return card_; }

    // The table as rows of labels in `parent`'s grid, for the overlay and the settings.
    static QWidget* build_list(QWidget* parent, int columns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_card();
    void place();
    QWidget* card_ = nullptr;
};
