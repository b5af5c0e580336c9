/*
 * Builds the panel that sets up a new world and keeps its controls, message line and preview in
 * step with the shared NewWorld. A control's signal leads to a setter that writes into world_, and
 * sync_controls copies that state back to the widgets, with syncing_ keeping the copy from being
 * taken for the player's input. Changes to the land also go through schedule_preview, which
 * gathers them into one drawing. Buttons for map sizes are handed in from outside; here they only
 * gain a preview on hover.
 */
#include "ui/MapOptionsPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "engine/Random.h"
#include "ui/GlassUI.h"
#include "ui/LandPicture.h"
#include "ui/TextureCache.h"
#include "ui/ToggleSwitch.h"
#include "ui/UISound.h"
#include "ui/UiServices.h"
#include "world/FactionData.h"
#include "world/NewWorld.h"
#include "world/QuickStart.h"

namespace {

const QColor SEA(28, 52, 88);
const QColor LAND(92, 164, 82);
const QColor COAST(214, 198, 140);

// The label and hint are untranslated source texts, since the table is fixed at compile time; tr()
// words them when the buttons are built.
struct KindChoice {
    LandKind kind;
    const char* label;
    const char* hint;
};
// The order here is the order in the grid. The buttons are identified by their kind and not by
// their position, so entries can change places without breaking the lookup.
constexpr std::array<KindChoice, 6> KIND_CHOICES = {{
    {LandKind::Plain, QT_TRANSLATE_NOOP("MapOptionsPanel", "▦ 平原"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "整块方形陆地,和以前一样")},
    {LandKind::Continents, QT_TRANSLATE_NOOP("MapOptionsPanel", "🌍 大陆"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "几块被海峡隔开的大陆")},
    {LandKind::Islands, QT_TRANSLATE_NOOP("MapOptionsPanel", "🏝 群岛"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "许多隔海相望的岛屿")},
    {LandKind::Island, QT_TRANSLATE_NOOP("MapOptionsPanel", "⛰ 大岛"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "一整块大岛,四面环海")},
    {LandKind::Ring, QT_TRANSLATE_NOOP("MapOptionsPanel", "🌊 环海"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "一圈陆地环抱着内海")},
    {LandKind::Picture, QT_TRANSLATE_NOOP("MapOptionsPanel", "🖼 图片…"),
     QT_TRANSLATE_NOOP("MapOptionsPanel", "用画图软件画的地图:不透明、不同于背景色的像素就是陆地")},
}};

// At full opacity no style sheet is set and the label keeps the colour it inherits. Below that the
// alpha is truncated: 0.5 gives 127.
QLabel* small_label(const QString& text, QWidget* parent, double opacity = 1.0) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(12);
    l->setFont(f);
    if (opacity < 1.0) l->setStyleSheet(QStringLiteral("color: rgba(240,243,250,%1);").arg(int(opacity * 255)));
    return l;
}

const char* EDIT_STYLE =
    "QLineEdit { color: white; background: rgba(255,255,255,22); border: 1px solid rgba(255,255,255,50);"
    " border-radius: 8px; padding: 3px 8px; font-size: 13px; }"
    "QLineEdit:focus { border: 1px solid rgba(10,132,255,220); }";

}  // namespace

MapOptionsPanel::MapOptionsPanel(NewWorld& world, const FactionData& factions, UiServices& ui, Random& dice,
                                 QWidget* parent)
    : QWidget(parent), world_(world), factions_(factions), ui_(ui), dice_(dice) {
    setObjectName("map_options");
    // A seed already settled in world_ is kept; otherwise one is rolled before the first preview
    // needs it.
    if (!world_.choice_seeded) roll_seed();
    build();
    sync_controls();
    refresh_preview();
}

// --- building ------------------------------------------------------------------

void MapOptionsPanel::build() {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(16);
    auto* options = new QVBoxLayout();
    options->setSpacing(6);
    options->addWidget(build_land_section());
    options->addWidget(GlassUI::separator(this));
    options->addWidget(build_quick_start_section());
    options->addWidget(build_size_section());
    message_ = small_label(QString(), this);
    message_->setObjectName("map_message");
    message_->setWordWrap(true);
    // The reserved height keeps the controls from shifting when a short message appears or is
    // cleared.
    message_->setMinimumHeight(30);
    options->addWidget(message_);
    options->addStretch();
    h->addLayout(options, 1);

    // Kept as a member because add_size_button appends to this column after the panel is built,
    // below the preview and its caption.
    side_ = new QVBoxLayout();
    side_->setSpacing(8);
    preview_ = new QLabel(this);
    preview_->setObjectName("map_preview");
    preview_->setFixedSize(PREVIEW_SIDE, PREVIEW_SIDE);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setStyleSheet("background: rgba(0,0,0,60); border-radius: 10px;");
    side_->addWidget(preview_, 0, Qt::AlignHCenter);
    caption_ = small_label(QString(), this, 0.6);
    caption_->setObjectName("map_caption");
    caption_->setAlignment(Qt::AlignCenter);
    side_->addWidget(caption_);
    h->addLayout(side_);
}

QWidget* MapOptionsPanel::build_land_section() {
    GlassUI& glass = ui_.glass();
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(GlassUI::section_header(tr("🗺 地形"), 13, box));

    auto* grid = new QGridLayout();
    grid->setSpacing(6);
    kinds_ = new QButtonGroup(this);
    kinds_->setExclusive(true);
    for (std::size_t i = 0; i < KIND_CHOICES.size(); ++i) {
        const KindChoice& k = KIND_CHOICES[i];
        QPushButton* b = glass.row_button(tr(k.label), 34, false, 10, box);
        b->setObjectName(QStringLiteral("land_") + LandGenerator::kind_name(k.kind));
        b->setCheckable(true);
        b->setToolTip(tr(k.hint));
        // Without focus of its own, the button does not take the keyboard away from a field the
        // player is typing in.
        b->setFocusPolicy(Qt::NoFocus);
        // The enum value serves as the id by which kind_button finds the button again.
        kinds_->addButton(b, static_cast<int>(k.kind));
        // Three to a row: the entry at index 4 goes to row 1, column 1.
        grid->addWidget(b, static_cast<int>(i / 3), static_cast<int>(i % 3));
        const LandKind kind = k.kind;
        connect(b, &QPushButton::clicked, this, [this, kind] {
            // A picture needs a file first, so the kind is not changed here but in use_picture,
            // once a file has been read.
            if (kind == LandKind::Picture)
                open_picture_dialog();
            else
                choose_kind(kind);
        });
    }
    v->addLayout(grid);

    auto* share_row = new QHBoxLayout();
    share_row->addWidget(small_label(tr("陆地占比"), box));
    share_ = new QSlider(Qt::Horizontal, box);
    share_->setObjectName("land_share");
    // The slider counts in whole percent, while the recipe holds the share as a fraction.
    share_->setRange(static_cast<int>(LandGenerator::MIN_SHARE * 100),
                     static_cast<int>(LandGenerator::MAX_SHARE * 100));
    share_->setSingleStep(SHARE_STEP);
    share_->setPageStep(SHARE_STEP * 2);
    share_->setFocusPolicy(Qt::NoFocus);
    connect(share_, &QSlider::valueChanged, this, [this](int v) {
        // valueChanged also fires when sync_controls moves the slider; without the guard that
        // would run the setter again from inside the copying.
        if (!syncing_) set_share_percent(v);
    });
    share_row->addWidget(share_, 1);
    share_value_ = small_label(QString(), box);
    share_value_->setMinimumWidth(34);
    share_row->addWidget(share_value_);
    v->addLayout(share_row);

    auto* seed_row = new QHBoxLayout();
    seed_row->addWidget(small_label(tr("种子"), box));
    seed_edit_ = new QLineEdit(box);
    seed_edit_->setObjectName("seed_edit");
    seed_edit_->setStyleSheet(EDIT_STYLE);
    // The largest 64-bit seed, 18446744073709551615, has 20 digits. Larger numbers of the same
    // length get past the validator and are refused in set_seed_text.
    seed_edit_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,20}")), seed_edit_));
    // textEdited reports typing but not setText, so writing the seed into the field from code does
    // not come back here.
    connect(seed_edit_, &QLineEdit::textEdited, this, [this](const QString& t) { set_seed_text(t); });
    seed_row->addWidget(seed_edit_, 1);
    QPushButton* dice = glass.row_button(QStringLiteral("🎲"), 30, false, 10, box);
    dice->setObjectName("seed_dice");
    dice->setFixedWidth(40);
    dice->setToolTip(tr("换一个新种子"));
    dice->setFocusPolicy(Qt::NoFocus);
    connect(dice, &QPushButton::clicked, this, [this] { roll_seed(); });
    seed_row->addWidget(dice);
    v->addLayout(seed_row);
    return box;
}

QWidget* MapOptionsPanel::build_quick_start_section() {
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->addWidget(GlassUI::section_header(tr("⚡ 快速开局"), 13, box));
    head->addStretch();
    nations_ = new QComboBox(box);
    nations_->setObjectName("quick_nations");
    // The count travels as the item's data, so the handler and sync_controls do not depend on an
    // item's position in the list.
    nations_->addItem(tr("不放置国家"), 0);
    for (int n = QuickStart::MIN_NATIONS; n <= QuickStart::MAX_NATIONS; ++n)
        nations_->addItem(tr("%n 个国家", nullptr, n), n);
    GlassUI::style_chooser(nations_);
    // activated fires for the player's choice and not for setCurrentIndex, so this connection
    // needs no syncing_ guard.
    connect(nations_, &QComboBox::activated, this, [this](int i) { set_nations(nations_->itemData(i).toInt()); });
    head->addWidget(nations_);
    v->addLayout(head);

    // The factions to draw from; none chosen means all of them.
    auto* chips = new QGridLayout();
    chips->setSpacing(3);
    for (int f = 0; f < factions_.get_faction_count(); ++f) {
        const FactionRecord& rec = factions_.get_faction(f);
        auto* chip = new QPushButton(box);
        chip->setObjectName(QStringLiteral("chip_") + rec.key);
        chip->setCheckable(true);
        chip->setFixedSize(30, 30);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setToolTip(rec.name);
        // A faction without a usable icon shows the first letter of its name instead.
        const QPixmap& icon = ui_.textures().pixmap(rec.texture);
        if (!icon.isNull()) {
            chip->setIcon(QIcon(icon));
            chip->setIconSize(QSize(22, 22));
        } else {
            chip->setText(rec.name.left(1));
        }
        chip->setStyleSheet(
            "QPushButton { background: rgba(255,255,255,18); border: 1px solid rgba(255,255,255,30); border-radius: "
            "7px; }"
            "QPushButton:hover { background: rgba(255,255,255,40); }"
            "QPushButton:checked { background: rgba(10,132,255,150); border: 1px solid rgba(120,190,255,230); }");
        // toggled also fires when sync_controls sets the chip, hence the guard. The sound below
        // hangs on clicked, which setChecked does not emit, so syncing stays silent.
        connect(chip, &QPushButton::toggled, this, [this, f](bool on) {
            if (!syncing_) toggle_faction(faction_from_id(f), on);
        });
        connect(chip, &QPushButton::clicked, this, [this] { ui_.sound().play_click(); });
        chips->addWidget(chip, f / 9, f % 9);
        // Chips are stored in order of faction id, and sync_controls relies on the index being
        // that id.
        faction_chips_.push_back(chip);
    }
    v->addLayout(chips);
    v->addWidget(small_label(tr("不选阵营 = 从全部阵营中抽取"), box, 0.5));

    // Builds one line with a text on the left and a switch on the right, and returns the switch so
    // that the caller can connect it.
    const auto toggle_row = [&](const QString& text, const char* name) {
        auto* row = new QHBoxLayout();
        row->addWidget(small_label(text, box), 1);
        auto* t = new ToggleSwitch(ui_.sound(), box);
        t->setObjectName(QLatin1String(name));
        row->addWidget(t, 0, Qt::AlignVCenter);
        v->addLayout(row);
        return t;
    };
    war_ = toggle_row(tr("⚔ 所有国家互相开战"), "quick_war");
    fill_ = toggle_row(tr("🟩 开局填满全部陆地"), "quick_fill");
    connect(war_, &QAbstractButton::toggled, this, [this](bool on) {
        if (!syncing_) set_war(on);
    });
    connect(fill_, &QAbstractButton::toggled, this, [this](bool on) {
        if (!syncing_) set_fill(on);
    });
    return box;
}

void MapOptionsPanel::add_size_button(QPushButton* button, int width, int height) {
    side_->addWidget(button);
    previews_size(button, width, height);
}

void MapOptionsPanel::add_large_size_button(QPushButton* button, int width, int height) {
    // The last item of the row is the custom size box, so inserting just before it keeps that box
    // at the right end and the buttons in the order they were added.
    large_sizes_->insertWidget(large_sizes_->count() - 1, button, 1);
    previews_size(button, width, height);
}

// The size is stored on the button as properties, which eventFilter reads when the pointer enters.
// What a click does is left to whoever supplied the button.
void MapOptionsPanel::previews_size(QPushButton* button, int width, int height) {
    button->setProperty("map_width", width);
    button->setProperty("map_height", height);
    button->installEventFilter(this);
}

QWidget* MapOptionsPanel::build_size_section() {
    GlassUI& glass = ui_.glass();
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    v->addWidget(GlassUI::section_header(tr("🧭 更大的地图"), 13, box));
    // The larger sizes, then a width and height of the player's own.
    large_sizes_ = new QHBoxLayout();
    large_sizes_->setSpacing(6);
    auto* custom = new QWidget(box);
    auto* c = new QHBoxLayout(custom);
    c->setContentsMargins(4, 0, 0, 0);
    c->setSpacing(4);
    // Makes one of the two size fields. The handlers inside use both custom_w_ and custom_h_,
    // which is fine although the first field is made before the second exists: they run only once
    // the player types.
    const auto edit = [&](const char* name, const QString& hint) {
        auto* e = new QLineEdit(custom);
        e->setObjectName(QLatin1String(name));
        e->setStyleSheet(EDIT_STYLE);
        e->setPlaceholderText(hint);
        // This limits the length, not the value; the range is checked in parse_size.
        e->setMaxLength(6);
        e->setFixedWidth(50);
        e->setAlignment(Qt::AlignCenter);
        e->setToolTip(tr("1 到 %1 之间的整数").arg(LandGenerator::MAX_SIDE));
        connect(e, &QLineEdit::textEdited, this, [this] {
            // A size that can be made shows in the preview as it is typed.
            if (const auto size = parse_size(custom_w_->text(), custom_h_->text(), nullptr))
                set_preview_size(size->width(), size->height());
        });
        connect(e, &QLineEdit::returnPressed, this, [this] { start_custom_size(); });
        return e;
    };
    custom_w_ = edit("custom_width", tr("宽"));
    custom_h_ = edit("custom_height", tr("高"));
    c->addWidget(custom_w_);
    c->addWidget(small_label(QStringLiteral("×"), custom));
    c->addWidget(custom_h_);
    custom_start_ = glass.row_button(QStringLiteral("▶"), 30, false, 12, custom);
    custom_start_->setObjectName("custom_size_start");
    custom_start_->setFixedWidth(40);
    custom_start_->setToolTip(tr("用自定义的大小开始"));
    custom_start_->setFocusPolicy(Qt::NoFocus);
    connect(custom_start_, &QPushButton::clicked, this, [this] { start_custom_size(); });
    c->addWidget(custom_start_);
    large_sizes_->addWidget(custom);
    v->addLayout(large_sizes_);
    return box;
}

// Reads two texts as a map size, or returns nothing and, if problem is given, says why. Passing
// null keeps it quiet, as the live preview does while a number is half typed.
std::optional<QSize> MapOptionsPanel::parse_size(const QString& width, const QString& height, QString* problem) {
    const auto refuse = [&](const QString& why) -> std::optional<QSize> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    bool ok_w = false, ok_h = false;
    const long long w = width.trimmed().toLongLong(&ok_w);
    const long long h = height.trimmed().toLongLong(&ok_h);
    const int most = LandGenerator::MAX_SIDE;
    // Empty text, letters and numbers too long for 64 bits end here. A number such as -5 does
    // parse and is refused by the next test.
    if (!ok_w || !ok_h) return refuse(tr("地图的宽和高要填整数(1 到 %1)").arg(most));
    if (w < 1 || h < 1) return refuse(tr("地图的宽和高至少是 1"));
    if (w > most || h > most) return refuse(tr("地图的宽和高最多是 %1").arg(most));
    // The narrowing loses nothing, as both values now lie between 1 and MAX_SIDE.
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

void MapOptionsPanel::start_custom_size() {
    QString problem;
    const std::optional<QSize> size = parse_size(custom_w_->text(), custom_h_->text(), &problem);
    if (!size) {
        show_problem(QStringLiteral("⚠ ") + problem);
        return;
    }
    // The size is not written to world_; it leaves with the signal, and the listener has to act on
    // it.
    emit custom_size_chosen(size->width(), size->height());
}

bool MapOptionsPanel::eventFilter(QObject* watched, QEvent* event) {
    // Hovering a size previews the land at that size.
    if (event->type() == QEvent::Enter) {
        const QVariant w = watched->property("map_width"), h = watched->property("map_height");
        if (w.isValid() && h.isValid()) set_preview_size(w.toInt(), h.toInt());
    }
    // The event is passed on, so the button still reacts to the pointer. Leaving it is not
    // handled, and the preview keeps the last size.
    return QWidget::eventFilter(watched, event);
}

// --- choices -------------------------------------------------------------------

QAbstractButton* MapOptionsPanel::kind_button(LandKind kind) const {
    // Gives null until the land section has been built.
    return kinds_ ? kinds_->button(static_cast<int>(kind)) : nullptr;
}

// Switches the kind of land. Picture is accepted only when a picture has been loaded before;
// otherwise world_ stays as it was and sync_controls lights the old kind again.
void MapOptionsPanel::choose_kind(LandKind kind) {
    if (kind == LandKind::Picture && world_.choice_picture.empty()) {
        show_problem(tr("请先选择一张图片"));
        sync_controls();
        return;
    }
    world_.choice.kind = kind;
    // Empty news clears a problem left from an earlier attempt.
    show_news(QString());
    sync_controls();
    schedule_preview();
}

void MapOptionsPanel::set_share_percent(int percent) {
    const int lo = static_cast<int>(LandGenerator::MIN_SHARE * 100),
              hi = static_cast<int>(LandGenerator::MAX_SHARE * 100);
    // Adding half a step before the whole-number division rounds to the nearest step: with a step
    // of 5, 42 becomes 40 and 43 becomes 45. The clamp comes last, so the result stays within the
    // limits.
    percent = std::clamp((percent + SHARE_STEP / 2) / SHARE_STEP * SHARE_STEP, lo, hi);
    world_.choice.share = percent / 100.0;
    sync_controls();
    schedule_preview();
}

// Takes the seed from text and returns whether it was usable. On failure the previous seed stays
// in force, and the message tells an empty field from a number that does not fit.
bool MapOptionsPanel::set_seed_text(const QString& text) {
    bool ok = false;
    const qulonglong seed = text.trimmed().toULongLong(&ok);
    if (!ok) {
        show_problem(text.trimmed().isEmpty()
                         ? tr("请输入种子(一个整数)")
                         : tr("种子须是 0 到 %1 之间的整数").arg(std::numeric_limits<qulonglong>::max()));
        return false;
    }
    world_.choice.seed = seed;
    world_.choice_seeded = true;
    show_news(QString());
    // While the player types, the field already holds this very text and is left alone. A call
    // with other text writes the plain number into it.
    if (seed_edit_ && seed_edit_->text() != text) {
        syncing_ = true;
        seed_edit_->setText(QString::number(seed));
        syncing_ = false;
    }
    schedule_preview();
    return true;
}

void MapOptionsPanel::roll_seed() {
    // Short enough to read out to a friend.
    world_.choice.seed = static_cast<std::uint64_t>(dice_.randi_range(1, 999'999'999));
    world_.choice_seeded = true;
    // In the constructor's call there are no controls yet; it syncs and draws by itself after
    // building them.
    if (seed_edit_) {
        sync_controls();
        schedule_preview();
    }
}

// Loads a picture and makes it the land. world_ is touched only after the reading succeeded, so a
// bad file leaves the earlier picture and kind in place.
bool MapOptionsPanel::use_picture(const QString& path) {
    const LandPicture::Result read = LandPicture::read(path);
    if (!read.ok()) {
        show_problem(QStringLiteral("⚠ ") + LandPicture::message(read.error));
        sync_controls();
        return false;
    }
    // Stored at the picture's working resolution and fitted to a size later, so changing the map
    // size needs no second reading.
    world_.choice_picture = read.land;
    world_.choice.kind = LandKind::Picture;
    show_news(tr("🖼 已载入:%1").arg(QFileInfo(path).fileName()));
    sync_controls();
    schedule_preview();
    return true;
}

// open() returns at once, so the result arrives through signals and the dialog deletes itself when
// closed. With the panel as their context, the connections end if it is destroyed first.
void MapOptionsPanel::open_picture_dialog() {
    auto* dialog = new QFileDialog(window(), tr("选择一张画好的地图"), QDir::homePath());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({tr("图片 (*.png *.jpg *.jpeg *.webp)"), tr("所有文件 (*)")});
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(640, 420);
    if (QWidget* w = window()) dialog->move(w->geometry().center() - dialog->rect().center());
    UISound* sound = &ui_.sound();
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { use_picture(path); });
    // A cancelled dialog leaves the choice as it was.
    connect(dialog, &QFileDialog::finished, this, [this, sound] {
        sound->play_close();
        // The picture button lit itself when it was clicked; this puts the light back on the kind
        // that world_ holds.
        sync_controls();
    });
    sound->play_open();
    dialog->open();
}

void MapOptionsPanel::set_nations(int count) {
    // Zero and below mean no nations. Any other count is brought into range, so one below
    // MIN_NATIONS is raised, not dropped.
    world_.quick_start.nations = count <= 0 ? 0 : std::clamp(count, QuickStart::MIN_NATIONS, QuickStart::MAX_NATIONS);
    show_news(QString());
    sync_controls();
}

void MapOptionsPanel::toggle_faction(Faction faction, bool chosen) {
    std::vector<Faction>& list = world_.quick_start.factions;
    // Removing the faction first covers unchecking and also keeps it from being listed twice.
    list.erase(std::remove(list.begin(), list.end(), faction), list.end());
    if (chosen) list.push_back(faction);
    // Sorting makes the list independent of the order in which the chips were clicked.
    std::sort(list.begin(), list.end());
    // Choosing factions with no count yet places one nation of each.
    if (world_.quick_start.nations == 0 && list.size() >= static_cast<std::size_t>(QuickStart::MIN_NATIONS))
        world_.quick_start.nations = static_cast<int>(list.size());
    sync_controls();
}

// Like the other quick start choices, this does not alter the land, so no preview is scheduled.
void MapOptionsPanel::set_war(bool on) {
    world_.quick_start.war = on;
    sync_controls();
}

void MapOptionsPanel::set_fill(bool on) {
    world_.quick_start.fill = on;
    sync_controls();
}

// Problems and news share one label, so the later text replaces the earlier one, colour included.
void MapOptionsPanel::show_problem(const QString& text) {
    message_->setStyleSheet("color: #ff7b7b;");
    message_->setText(text);
}

void MapOptionsPanel::show_news(const QString& text) {
    message_->setStyleSheet("color: #7fe0a0;");
    message_->setText(text);
}

// Copies world_ into the controls and never the other way. syncing_ stays set throughout, because
// the slider, chips and switches signal changes made from code as well.
void MapOptionsPanel::sync_controls() {
    if (!kinds_) return;
    syncing_ = true;
    const LandRecipe& c = world_.choice;
    for (const KindChoice& k : KIND_CHOICES) {
        QAbstractButton* b = kind_button(k.kind);
        const bool on = k.kind == c.kind;
        // An exclusive group ignores unchecking its lit button; the old one goes out when the new
        // one is checked, so the loop ends right in whatever order the kinds come.
        b->setChecked(on);
        ui_.glass().style_button(b, 10, on);
    }
    // For a plain or a picture the share is shown as a dash and the slider is disabled, but its
    // value is kept for when a generated kind is chosen again.
    const bool generated = c.kind != LandKind::Plain && c.kind != LandKind::Picture;
    // Rounding matters because a fraction is rarely exact: 0.29 * 100 comes out just under 29, and
    // a bare cast would give 28.
    const int percent = static_cast<int>(std::lround(c.share * 100));
    share_->setValue(percent);
    share_->setEnabled(generated);
    share_value_->setText(generated ? QStringLiteral("%1%").arg(percent) : QStringLiteral("—"));
    const QString seed = QString::number(c.seed);
    // A field with the focus is not rewritten, so an entry such as 007 stays as typed although the
    // seed is 7.
    if (seed_edit_->text() != seed && !seed_edit_->hasFocus()) seed_edit_->setText(seed);
    const QuickStartOptions& q = world_.quick_start;
    // findData gives -1 for a count that is not in the list, which falls back to the first item.
    nations_->setCurrentIndex(std::max(0, nations_->findData(q.nations)));
    for (std::size_t f = 0; f < faction_chips_.size(); ++f)
        faction_chips_[f]->setChecked(
            std::find(q.factions.begin(), q.factions.end(), faction_from_id(static_cast<int>(f))) != q.factions.end());
    war_->setChecked(q.war);
    fill_->setChecked(q.fill);
    // Without nations the two switches are disabled, but they keep their settings.
    war_->setEnabled(q.nations > 0);
    fill_->setEnabled(q.nations > 0);
    syncing_ = false;
}

// --- the preview ---------------------------------------------------------------

void MapOptionsPanel::set_preview_size(int width, int height) {
    // Moving over the same size again costs nothing; the land is generated only for a new one.
    if (width == preview_w_ && height == preview_h_) return;
    preview_w_ = width;
    preview_h_ = height;
    schedule_preview();
}

void MapOptionsPanel::schedule_preview() {
    // A slider dragged across several steps within one pass of the event
    // loop draws once.
    if (preview_pending_) return;
    preview_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // refresh_preview clears the flag, so if it has been called directly in the meantime, the
        // queued call has nothing left to do.
        if (preview_pending_) refresh_preview();
    });
}

// The recipe must already carry the wanted width and height. A picture is fitted to them, and any
// other kind is generated.
LandMask MapOptionsPanel::preview_land(const LandRecipe& recipe, const LandMask& picture) {
    if (recipe.kind == LandKind::Picture) return LandGenerator::fit_picture(picture, recipe.width, recipe.height);
    return LandGenerator::overworld(recipe);
}

QImage MapOptionsPanel::render(const LandMask& land) {
    // An empty mask still yields a one-pixel sea image, not a null one that could not be painted
    // on.
    QImage image(std::max(1, land.width()), std::max(1, land.height()), QImage::Format_RGB32);
    image.fill(SEA);
    const QRgb sea = SEA.rgb(), coast = COAST.rgb(), green = LAND.rgb();
    for (int y = 0; y < land.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < land.width(); ++x) {
            if (!land.at(x, y)) {
                row[x] = sea;
                continue;
            }
            // The squares on the sea are the beach.
            const bool shore = (x > 0 && !land.at(x - 1, y)) || (x + 1 < land.width() && !land.at(x + 1, y)) ||
                               (y > 0 && !land.at(x, y - 1)) || (y + 1 < land.height() && !land.at(x, y + 1));
            // Maps narrower than 24 squares are drawn without a beach, since the rim would take up
            // much of so small a land.
            row[x] = shore && land.width() >= 24 ? coast : green;
        }
    }
    return image;
}

void MapOptionsPanel::refresh_preview() {
    preview_pending_ = false;
    // A copy, so the size being previewed does not end up in the player's recipe.
    LandRecipe r = world_.choice;
    r.width = preview_w_;
    r.height = preview_h_;
    const LandMask land = preview_land(r, world_.choice_picture);
    preview_image_ = render(land);
    // Nearest-neighbour keeps a small map's squares crisp.
    const QSize box(PREVIEW_SIDE - 8, PREVIEW_SIDE - 8);
    const Qt::TransformationMode mode =
        preview_image_.width() < box.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
    preview_->setPixmap(QPixmap::fromImage(preview_image_.scaled(box, Qt::KeepAspectRatio, mode)));
    // The share is measured on the land just drawn, so it can differ from the one asked for on the
    // slider.
    caption_->setText(tr("预览 %1×%2 · 陆地 %3%")
                          .arg(preview_w_)
                          .arg(preview_h_)
                          .arg(static_cast<int>(std::lround(land.share() * 100))));
}
