#pragma once

#include <QWidget>

#include <memory>

class GameManager;
class QFrame;
class QLineEdit;
class QPushButton;
class Timer;
class UiServices;

// The small box that names an alliance, over a backdrop that takes every
// click without closing it: only "取消", "确定" or Enter end it. It renames
// through the world (which trims the text and keeps the old name for an
// empty one), then goes away by itself once its exit has faded.
class AllianceRenameDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int BOX_WIDTH = 280;
    static constexpr int MAX_NAME_LENGTH = 20;

    AllianceRenameDialog(GameManager& game, UiServices& ui, int alliance_id, QWidget* parent);
    ~AllianceRenameDialog() override;

    int alliance_id() const { return alliance_id_; }
    bool closing() const { return closing_; }
    QWidget* backdrop() const { return backdrop_; }
    QFrame* box() const { return box_; }
    QLineEdit* name_edit() const { return edit_; }
    QPushButton* cancel_button() const { return cancel_; }
    QPushButton* ok_button() const { return ok_; }

    // Fades out and destroys itself; nothing once it is closing.
    void close_dialog();

signals:
    // After a confirmed rename, before the dialog fades.
    void renamed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void confirm();

    GameManager& game_;
    UiServices& ui_;
    int alliance_id_;
    bool closing_ = false;
    QWidget* backdrop_ = nullptr;
    QFrame* box_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::unique_ptr<Timer> destroy_timer_;
};
