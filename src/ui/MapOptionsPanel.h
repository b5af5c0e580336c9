#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "world/Faction.h"
#include "world/LandGenerator.h"

class FactionData;
class NewWorld;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;
class Random;
class UiServices;

// The title screen's choice of land for a new world: the generator, its land
// share, the seed (shown, typed, or rolled with the dice), a picture to draw
// the land from, and a quick start that places nations over it, with a live
// preview of the land. Every choice is written straight into the run's
// NewWorld, so it is there again the next time the title screen opens.
class MapOptionsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PREVIEW_SIDE = 216;
    static constexpr int SHARE_STEP = 5;  // percent

    MapOptionsPanel(NewWorld& world, const FactionData& factions, UiServices& ui, Random& dice,
                    QWidget* parent = nullptr);

    // A start button under the preview; hovering it previews its size.
    void add_size_button(QPushButton* button, int width, int height);
    // A start button for a larger size, in the row above the custom size.
    void add_large_size_button(QPushButton* button, int width, int height);

    // The custom width and height as typed: the size, or empty with a
    // refusal for the player in `problem` (not a whole number, under 1 or
    // over the largest side).
    static std::optional<QSize> parse_size(const QString& width, const QString& height, QString* problem);
    QLineEdit* custom_width_edit() const { return custom_w_; }
    QLineEdit* custom_height_edit() const { return custom_h_; }
    QPushButton* custom_start_button() const { return custom_start_; }
    // What the preview shows the land at.
    void set_preview_size(int width, int height);
    QSize preview_size() const { return {preview_w_, preview_h_}; }

    // --- what the controls do, for tests and the controls alike ---
    void choose_kind(LandKind kind);
    void set_share_percent(int percent);
    // A typed seed; refused with a message when it is no whole number that
    // fits.
    bool set_seed_text(const QString& text);
    void roll_seed();
    // Reads the picture; on success the land is drawn from it.
    bool use_picture(const QString& path);
    void open_picture_dialog();
    void set_nations(int count);  // 0 for none, else 2 to 17
    void toggle_faction(Faction faction, bool chosen);
    void set_war(bool on);
    void set_fill(bool on);
    // A line under the options: a refusal in red, news in green.
    void show_problem(const QString& text);
    void show_news(const QString& text);

    // Redraws the preview now rather than once the event loop comes round.
    void refresh_preview();
    const QImage& preview_image() const { return preview_image_; }
    QLabel* preview() const { return preview_; }
    QLabel* message() const { return message_; }
    QLineEdit* seed_edit() const { return seed_edit_; }
    QSlider* share_slider() const { return share_; }
    QComboBox* nations_chooser() const { return nations_; }
    QAbstractButton* kind_button(LandKind kind) const;

    // The land a recipe gives the overworld, as the preview paints it.
    static QImage render(const LandMask& land);
    static LandMask preview_land(const LandRecipe& recipe, const LandMask& picture);

signals:
    // The custom size's start button with a size that can be made.
    void custom_size_chosen(int width, int height);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* build_land_section();
    QWidget* build_quick_start_section();
    QWidget* build_size_section();
    void start_custom_size();
    // Hovering the button previews the land at that size.
    void previews_size(QPushButton* button, int width, int height);
    void sync_controls();
    void schedule_preview();

    NewWorld& world_;
    const FactionData& factions_;
    UiServices& ui_;
    Random& dice_;

    QButtonGroup* kinds_ = nullptr;
    QSlider* share_ = nullptr;
    QLabel* share_value_ = nullptr;
    QLineEdit* seed_edit_ = nullptr;
    QComboBox* nations_ = nullptr;
    std::vector<QAbstractButton*> faction_chips_;
    QAbstractButton* war_ = nullptr;
    QAbstractButton* fill_ = nullptr;
    QLabel* message_ = nullptr;
    QHBoxLayout* large_sizes_ = nullptr;
    QLineEdit* custom_w_ = nullptr;
    QLineEdit* custom_h_ = nullptr;
    QPushButton* custom_start_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* caption_ = nullptr;
    QVBoxLayout* side_ = nullptr;
    QImage preview_image_;
    int preview_w_ = 50;
    int preview_h_ = 50;
    bool preview_pending_ = false;
    bool syncing_ = false;
};
