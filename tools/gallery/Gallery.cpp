/*
 * Builds a demo window that shows GlassUI's animations over a painted mock world. The constructor
 * lays out a HUD row with a toast, a side panel and a four by four grid of tiles, and the builders
 * append closures to runs_ that start the animations of the widgets they made. play_all calls
 * those closures in the order they were added. Steps that must wait for a moment go through later,
 * whose timers are owned by timers_. The top-level blocks sit at fixed pixel positions, so their
 * sizes and offsets have to change together.
 */
#include "Gallery.h"

#include <QEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <QApplication>

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/Tween.h"
#include "ui/GlassUI.h"
#include "ui/UiServices.h"
#include "ui/WidgetFx.h"

namespace {

// Four columns take 4 * 214 + 3 * 12 = 892 px and four rows take 716 px. Placed at (388, 88), the
// grid ends at (1280, 804), inside the 1360 x 860 window.
constexpr int kTileW = 214;
constexpr int kTileH = 170;
constexpr int kGap = 12;

// The index is the nation number held in the third value of each seed in paintEvent, and the name
// is the texture's file name under assets/factions. Reordering the list therefore repaints the
// map.
const char* const kWorldTiles[] = {"diamond", "coal",    "iron",     "gold",    "lapis",
                                   "emerald", "redstone", "quartz", "obsidian", "sculk"};

// Sizes are in pixels rather than points, so text keeps its proportion to the fixed pixel geometry
// used throughout.
QLabel* text_label(const QString& text, int px, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

}  // namespace

// The build order matters twice: it is the order in which play_all starts the animations, and
// later siblings stack above earlier ones.
Gallery::Gallery(Engine& engine, UiServices& ui, QWidget* parent)
    : QWidget(parent), engine_(engine), ui_(ui), glass_(ui.glass()) {
    setWindowTitle("Ostrevane — 玻璃界面");
    resize(1360, 860);
    build_hud();
    build_side_panel();
    build_tiles();
}

Gallery::~Gallery() = default;

// Runs fn once after the delay. Timers that have stopped are only dropped at the next call, so the
// list holds the pending ones plus those finished since then. The unique_ptr must stay in timers_,
// since letting it go out of scope here would destroy the timer before it fires.
void Gallery::later(double seconds, std::function<void()> fn) {
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t->is_running(); });
    auto t = std::make_unique<Timer>(engine_, Clock::Real, std::move(fn));
    t->set_one_shot(true);
    t->start(seconds);
    timers_.push_back(std::move(t));
}

// The closures are called by reference while iterating, so none of them may append to runs_: a
// reallocation would invalidate the loop.
void Gallery::play_all() {
    for (auto& run : runs_) run();
}

// A mock world: nations of ore on grass, dimmed as under the game's panels.
void Gallery::paintEvent(QPaintEvent*) {
    QPainter p(this);
    constexpr int cell = 40;
    for (int y = 0; y < height(); y += cell) {
        for (int x = 0; x < width(); x += cell) {
            const int gx = x / cell, gy = y / cell;
            // Blobs of nations: the nearest of a few fixed seeds owns a cell.
            static const int seeds[][3] = {{4, 3, 0}, {12, 5, 1}, {22, 4, 2}, {29, 12, 3},
                                           {8, 16, 4}, {18, 14, 5}, {26, 20, 6}, {3, 10, 9}};
            // The start distance of 1 << 30 is larger than any cell can reach, so the first seed
            // always wins at first. The strict comparison then leaves ties with the earlier seed:
            // cell (8, 4) is at squared distance 17 from both (4, 3) and (12, 5), and goes to
            // nation 0.
            int best = -1, best_d = 1 << 30;
            for (const auto& sd : seeds) {
                const int d = (gx - sd[0]) * (gx - sd[0]) + (gy - sd[1]) * (gy - sd[1]);
                if (d < best_d) best_d = d, best = sd[2];
            }
            // A hash of the cell coordinates instead of a random number, so each repaint gives the
            // same map. The arithmetic is unsigned because the products are meant to wrap, which
            // would be undefined for signed integers.
            const unsigned h = static_cast<unsigned>(gx) * 73856093u ^
                               static_cast<unsigned>(gy) * 19349663u;
            const QRect r(x, y, cell, cell);
            // Distances are squared, so the limit of 18 to 26 means a radius of about 4.2 to 5.1
            // cells. The per-cell variation frays the borders; cells beyond it stay grass, with
            // roughly one in five in the darker shade.
            if (best_d > 18 + static_cast<int>(h % 9)) {
                p.fillRect(r, (h >> 3) % 5 == 0 ? QColor(64, 104, 52) : QColor(70, 112, 56));
                continue;
            }
            const QPixmap& tex =
                ui_.textures().pixmap(QString("assets/factions/%1.png").arg(kWorldTiles[best]));
            // Without a texture the nation gets a flat colour. Ten names at 36 degrees apart give
            // hues from 0 to 324, so no two nations share one.
            if (tex.isNull()) {
                p.fillRect(r, QColor::fromHsv(best * 36, 120, 140));
            } else {
                p.drawPixmap(r, tex);
            }
        }
    }
    // Grid lines and then the dimming go on last, so the veil darkens the lines along with the
    // cells. Child widgets are painted after their parent and stay at full brightness.
    p.setPen(QColor(0, 0, 0, 50));
    for (int x = 0; x < width(); x += cell) p.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += cell) p.drawLine(0, y, width(), y);
    p.fillRect(rect(), QColor(6, 8, 14, 120));
}

QLabel* Gallery::chip(const QString& text, QWidget* parent) {
    auto* c = text_label(text, 15, parent, true);
    c->setAlignment(Qt::AlignCenter);
    c->setFixedSize(130, 52);
    GlassUI::apply_panel(c, 0.6, 14);
    return c;
}

void Gallery::build_hud() {
    auto* row = new QWidget(this);
    row->setGeometry(16, 16, 600, 48);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // QPointer turns null when its widget is destroyed, so the closures that keep these badges can
    // outlive them without holding a dangling address.
    std::vector<QPointer<QWidget>> badges;
    for (const char* text : {"🔄 第 1 轮回", "☀️ 晴朗", "🌍 主世界"}) {
        auto* badge = text_label(QString::fromUtf8(text), 15, row, true);
        badge->setMargin(8);
        GlassUI::apply_panel(badge, 0.55, 16);
        h->addWidget(badge);
        badges.push_back(badge);
    }
    h->addStretch();
    runs_.push_back([this, badges] {
        for (const auto& b : badges) glass_.animate_in(b, 0.32);
        // The pulse waits 0.5 s, past the 0.32 s entry, so the two do not compete for the same
        // badge.
        if (badges.back()) later(0.5, [this, b = badges.back()] { glass_.pulse(b, 1.2, 0.35); });
    });

    // The toast starts at x = 560 while the badge row reaches to 616. Being created later, it
    // stacks above the row where they overlap.
    auto* toast = new QFrame(this);
    toast->setGeometry(560, 14, 380, 56);
    GlassUI::apply_panel(toast, 0.72, 18);
    auto* th = new QHBoxLayout(toast);
    th->setContentsMargins(14, 4, 14, 4);
    th->addWidget(text_label("⚔", 22, toast));
    auto* msg = text_label("钻石国 向 煤炭国 宣战！", 15, toast, true);
    th->addWidget(msg, 1);
    runs_.push_back([this, toast] { glass_.toast_in(toast, 0.4); });
}

void Gallery::build_side_panel() {
    auto* panel = new QFrame(this);
    panel->setGeometry(24, 88, 340, 748);
    GlassUI::apply_panel(panel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(18, 16, 18, 16);
    v->setSpacing(10);

    v->addWidget(text_label("🎛️ 玻璃面板", 22, panel, true));
    v->addWidget(GlassUI::section_header(
        "深色半透明玻璃、圆角、细边框与柔和阴影。按钮悬停放大 1.045，按下缩小到 0.93。", 13,
        panel));

    std::vector<QPointer<QWidget>> items;
    // Adding to the panel's layout also reparents the widget to the panel, which is how buttons
    // made without a parent get an owner. The order of the calls is the order handed to
    // stagger_in.
    auto add = [&](QWidget* w) {
        v->addWidget(w);
        items.push_back(w);
    };
    add(glass_.row_button("▶ 继续游戏", 46, true));
    add(glass_.row_button("💾 保存游戏"));
    add(glass_.row_button("⚙️ 设置"));
    auto* locked = glass_.row_button("🔒 已锁定");
    locked->setEnabled(false);
    add(locked);

    // A speed bar: the selected button is restyled as accent, a pill slides.
    auto* speed = GlassUI::sub_card(14, 0.08);
    auto* sh = new QHBoxLayout();
    sh->setContentsMargins(6, 6, 6, 6);
    sh->setSpacing(6);
    // The cast is unchecked, so it relies on sub_card installing a QVBoxLayout. The same holds for
    // the stats card and for add_tile.
    static_cast<QVBoxLayout*>(speed->layout())->addLayout(sh);
    std::vector<QPushButton*> speeds;
    for (const char* s : {"⏸", "1x", "2x", "4x", "16x"}) {
        auto* b = new QPushButton(QString::fromUtf8(s), speed);
        b->setMinimumHeight(34);
        glass_.style_button(b, 10, QString::fromUtf8(s) == "1x");
        sh->addWidget(b);
        speeds.push_back(b);
    }
    for (QPushButton* b : speeds) {
        // The list of buttons is captured by value because the local vector is gone by the time of
        // a click. Restyling the whole row with o == b keeps exactly one button accented, without
        // remembering which one was selected before.
        QObject::connect(b, &QPushButton::clicked, b, [this, b, speeds] {
            ui_.sound().play_click();
            for (QPushButton* o : speeds) glass_.style_button(o, 10, o == b);
            glass_.pulse(b, 1.16, 0.3);
        });
    }
    add(speed);

    auto* stats = GlassUI::sub_card();
    auto* grid = new QGridLayout();
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(16);
    static_cast<QVBoxLayout*>(stats->layout())->addLayout(grid);
    grid->addWidget(GlassUI::section_header("⚔ 攻击"), 0, 0);
    grid->addWidget(GlassUI::section_header("🛡 防御"), 0, 1);
    grid->addWidget(GlassUI::section_header("👥 人口"), 2, 0);
    grid->addWidget(GlassUI::section_header("🗺 领土"), 2, 1);
    QLabel* values[4];
    for (int i = 0; i < 4; ++i) {
        values[i] = text_label("0", 24, stats, true);
        // Rows 0 and 2 hold the headers, so values 0 and 1 land in row 1 and values 2 and 3 in row
        // 3, each under its own header.
        grid->addWidget(values[i], i < 2 ? 1 : 3, i % 2);
    }
    add(stats);
    const double targets[4] = {12, 8, 1234, 87};
    // Capturing arrays by value copies their elements, so the label pointers and targets remain
    // valid after this function returns.
    runs_.push_back([this, values, targets] {
        for (int i = 0; i < 4; ++i) glass_.animate_number(values[i], 0, targets[i], 0.45);
    });

    auto* slider = new QSlider(Qt::Horizontal, panel);
    slider->setRange(0, 1000);
    add(slider);
    // The target depends on where the slider stands, so repeated runs keep it moving: from 0 it
    // goes to 800, then to 200, then to 800 again.
    runs_.push_back(
        [this, slider] { glass_.animate_value(slider, slider->value() < 500 ? 800 : 200); });
    v->addStretch();

    // Registered after the numbers and the slider, so play_all starts those before the panel and
    // its items come in.
    runs_.push_back([this, panel, items] {
        glass_.animate_in(panel);
        glass_.stagger_in(items, 0.055, 0.3, 0.2);
    });
}

// Places the next tile in reading order and returns the layout for its content. With four columns,
// the sixth tile (count 5) gets column 1, row 1, so x = 226 and y = 182. A seventeenth would start
// at y = 728, below the 716 px frame, and be clipped.
QVBoxLayout* Gallery::add_tile(const QString& title, std::function<void()> run) {
    const int col = tile_count_ % 4;
    const int row = tile_count_ / 4;
    ++tile_count_;
    auto* tile = GlassUI::sub_card(14, 0.1, tiles_);
    tile->setGeometry(col * (kTileW + kGap), row * (kTileH + kGap), kTileW, kTileH);
    auto* v = static_cast<QVBoxLayout*>(tile->layout());
    v->setContentsMargins(10, 8, 10, 8);
    auto* head = new QHBoxLayout();
    head->addWidget(GlassUI::section_header(title, 13, tile), 1);
    auto* replay = new QPushButton("▶", tile);
    replay->setFixedSize(30, 26);
    glass_.style_button(replay, 8);
    head->addWidget(replay);
    v->addLayout(head);
    auto* body = new QVBoxLayout();
    body->setAlignment(Qt::AlignCenter);
    v->addLayout(body, 1);
    // This entry is the last in runs_ until another tile is added, and the callers in build_tiles
    // rely on that when they assign to runs_.back().
    runs_.push_back(run);
    QObject::connect(replay, &QPushButton::clicked, replay, [this, run] {
        ui_.sound().play_click();
        run();
    });
    return body;
}

// tiles_ has to exist before the first add_tile call, which uses it as the parent of each card.
void Gallery::build_tiles() {
    tiles_ = new QFrame(this);
    tiles_->setGeometry(388, 88, 4 * kTileW + 3 * kGap, 4 * kTileH + 3 * kGap);

    // Makes a tile with one centred chip and binds fn to it. The chip's parent comes from
    // body->parentWidget(), which resolves to the tile because add_tile has already nested body in
    // the tile's layout.
    auto tile_chip = [this](const QString& title, const QString& text, auto fn) {
        QVBoxLayout* body = add_tile(title, [] {});
        QLabel* c = chip(text, body->parentWidget());
        body->addWidget(c, 0, Qt::AlignCenter);
        runs_.back() = [c, fn] { fn(c); };
        return c;
    };

    tile_chip("animate_in", "💎 钻石", [this](QLabel* c) { glass_.animate_in(c); });
    // The callback brings the chip back half a second after it has left, so the tile does not stay
    // empty and the next run has something to hide.
    tile_chip("animate_out", "🪨 煤炭", [this](QLabel* c) {
        glass_.animate_out(c, 0.16, [this, c] { later(0.5, [this, c] { glass_.animate_in(c); }); });
    });
    tile_chip("animate_in_slide", "⬅ 滑入", [this](QLabel* c) {
        glass_.animate_in_slide(c, QPointF(-1, 0));
    });
    tile_chip("animate_out_slide", "➡ 滑出", [this](QLabel* c) {
        glass_.animate_out_slide(c, QPointF(1, 0), 30, 0.2, [this, c] {
            later(0.4, [this, c] { glass_.animate_in_slide(c, QPointF(0, -1), 14, 0.28); });
        });
    });

    {  // backdrop over a tile's body
        QVBoxLayout* body = add_tile("animate_backdrop", [] {});
        QWidget* host = body->parentWidget();
        auto* under = chip("🌋 熔岩", host);
        body->addWidget(under, 0, Qt::AlignCenter);
        auto* shade = new QLabel("🌑 遮罩", host);
        shade->setAlignment(Qt::AlignCenter);
        // The shade is kept out of the layout, since a layout would put it below the chip instead
        // of over it. It leaves 8 px at the sides and bottom and starts at y = 40 to keep the
        // tile's header uncovered.
        shade->setGeometry(8, 40, kTileW - 16, kTileH - 48);
        // A plain QLabel does not paint its palette's Window colour unless this is set, so the
        // translucent shade would not show.
        shade->setAutoFillBackground(true);
        QPalette p = shade->palette();
        p.setColor(QPalette::Window, QColor(5, 5, 8, 200));
        shade->setPalette(p);
        runs_.back() = [this, shade] {
            glass_.animate_backdrop_out(shade, 0.18, [this, shade] {
                later(0.3, [this, shade] { glass_.animate_backdrop_in(shade, 0.8); });
            });
        };
    }

    {  // stagger_in over rows placed by a layout
        QVBoxLayout* body = add_tile("stagger_in", [] {});
        QWidget* host = body->parentWidget();
        std::vector<QPointer<QWidget>> rows;
        for (const char* t : {"🥇 钻石国  1234", "🥈 黄金国  876", "🥉 铁国  512"}) {
            auto* r = text_label(QString::fromUtf8(t), 13, host);
            r->setMargin(4);
            r->setFixedWidth(170);
            GlassUI::apply_card(r, 0.12, 8);
            body->addWidget(r, 0, Qt::AlignCenter);
            rows.push_back(r);
        }
        runs_.back() = [this, rows] { glass_.stagger_in(rows); };
    }

    tile_chip("pulse", "⚡ 技能攻击", [this](QLabel* c) { glass_.pulse(c, 1.18, 0.4); });
    {
        QVBoxLayout* body = add_tile("pulse_loop", [] {});
        auto* dot = chip("🔴 录制中", body->parentWidget());
        body->addWidget(dot, 0, Qt::AlignCenter);
        // The handle is shared so that copies of the closure see the same state. Only a run that
        // finds it empty starts a loop, which keeps repeated runs from piling loops onto one chip.
        auto loop = std::make_shared<GlassUI::Anim>();
        runs_.back() = [this, dot, loop] {
            if (!*loop) *loop = glass_.pulse_loop(dot);
        };
    }
    tile_chip("shake", "⚠ 导入失败", [this](QLabel* c) { glass_.shake(c, 5.0, 0.3); });

    {
        QVBoxLayout* body = add_tile("animate_number", [] {});
        QWidget* host = body->parentWidget();
        auto* secs = text_label("0.00s", 28, host, true);
        auto* pop = text_label("👥 0", 18, host);
        body->addWidget(secs, 0, Qt::AlignCenter);
        body->addWidget(pop, 0, Qt::AlignCenter);
        runs_.back() = [this, secs, pop] {
            // Two decimals and the "s" suffix match the label's initial "0.00s", so the text keeps
            // its format when the count begins.
            glass_.animate_number(secs, 0, 7, 0.5, "", "s", 2);
            glass_.animate_number(pop, 0, 1234, 0.6, "👥 ");
        };
    }

    {  // a selection pill sliding under a row of choices
        QVBoxLayout* body = add_tile("slide_indicator", [] {});
        QWidget* host = body->parentWidget();
        auto* bar = new QWidget(host);
        bar->setFixedSize(180, 40);
        GlassUI::apply_card(bar, 0.08, 12);
        // The pill is created before the labels so that it lies beneath them, and is placed by
        // hand because it has to slide freely inside the bar.
        auto* pill = new QWidget(bar);
        pill->setGeometry(4, 4, 40, 32);
        StyleBox pill_box = GlassUI::accent_button_stylebox(0.92, 10);
        WidgetFx::of(pill)->set_background(pill_box);
        const char* labels[] = {"🌍", "🔥", "🌌", "⭐"};
        for (int i = 0; i < 4; ++i) {
            auto* l = text_label(QString::fromUtf8(labels[i]), 16, bar);
            l->setAlignment(Qt::AlignCenter);
            // A step of 43 px puts the 40 px labels at x = 4, 47, 90 and 133, the last ending at
            // 173 inside the 180 px bar. The pill's target uses the same formula, so both must
            // change together.
            l->setGeometry(4 + i * 43, 4, 40, 32);
        }
        body->addWidget(bar, 0, Qt::AlignCenter);
        // The position lives on the heap because the closure is not mutable and may be copied. The
        // first run moves the pill to index 1 at x = 47, and after index 3 it wraps to 0.
        auto at = std::make_shared<int>(0);
        runs_.back() = [this, pill, at] {
            *at = (*at + 1) % 4;
            glass_.slide_indicator(pill, QPointF(4 + *at * 43, 4));
        };
    }

    tile_chip("toast_in / toast_out", "📢 结盟", [this](QLabel* c) {
        glass_.toast_out(c, 0.24, [this, c] { later(0.2, [this, c] { glass_.toast_in(c); }); });
    });

    {
        QVBoxLayout* body = add_tile("animate_value", [] {});
        QWidget* host = body->parentWidget();
        auto* bar = new QProgressBar(host);
        bar->setRange(0, 1000);
        bar->setTextVisible(false);
        bar->setFixedSize(170, 10);
        bar->setStyleSheet(
            "QProgressBar { background: rgba(255,255,255,30); border: none; border-radius: 5px; }"
            "QProgressBar::chunk { background: #0a84ff; border-radius: 5px; }");
        body->addWidget(bar, 0, Qt::AlignCenter);
        auto* time = text_label("🎵 01:24 / 03:10", 13, host);
        body->addWidget(time, 0, Qt::AlignCenter);
        // 442 of 1000 matches the label beside it: 01:24 of 03:10 is 84 / 190, or about 0.442.
        // Below the middle the bar goes there, otherwise back to 120.
        runs_.back() = [this, bar] { glass_.animate_value(bar, bar->value() < 500 ? 442 : 120); };
    }

    {
        QVBoxLayout* body = add_tile("spin_once", [] {});
        auto* gear = text_label("⚙️", 40, body->parentWidget());
        gear->setAlignment(Qt::AlignCenter);
        gear->setFixedSize(64, 64);
        body->addWidget(gear, 0, Qt::AlignCenter);
        runs_.back() = [this, gear] { glass_.spin_once(gear); };
    }

    {  // the press feedback on a plain and an accent button
        QVBoxLayout* body = add_tile("悬停 / 按下", [] {});
        QWidget* host = body->parentWidget();
        auto* plain = glass_.row_button("🏠 返回", 40, false, 12, host);
        auto* accent = glass_.row_button("✅ 确定", 40, true, 12, host);
        plain->setFixedWidth(150);
        accent->setFixedWidth(150);
        body->addWidget(plain, 0, Qt::AlignCenter);
        body->addWidget(accent, 0, Qt::AlignCenter);
        runs_.back() = [accent] {
            // Pretend the pointer rests on the accent button.
            QEnterEvent ev(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
            // sendEvent delivers the event before it returns and does not take ownership, so a
            // stack object is enough; postEvent would need one on the heap.
            QApplication::sendEvent(accent, &ev);
        };
    }

    {  // still frames of the one mechanism: fade, scale, turn, nudge
        // These effects are set once and hold still, so the tile keeps its do-nothing closure. It
        // must remain callable, because play_all would throw on an empty std::function.
        QVBoxLayout* body = add_tile("WidgetFx", [] {});
        QWidget* host = body->parentWidget();
        auto* grid = new QGridLayout();
        grid->setSpacing(6);
        body->addLayout(grid);
        const char* names[] = {"👻 0.5", "🔍 0.8", "🔄 15°", "↘ 偏移"};
        for (int i = 0; i < 4; ++i) {
            auto* c = text_label(QString::fromUtf8(names[i]), 12, host, true);
            c->setAlignment(Qt::AlignCenter);
            c->setFixedSize(84, 44);
            GlassUI::apply_panel(c, 0.6, 10);
            WidgetFx* fx = WidgetFx::of(c);
            if (i == 0) fx->set_opacity(0.5);
            if (i == 1) fx->set_scale(0.8);
            if (i == 2) fx->set_rotation(15);
            if (i == 3) fx->set_offset(QPointF(6, 4));
            grid->addWidget(c, i / 2, i % 2, Qt::AlignCenter);
        }
    }
}
