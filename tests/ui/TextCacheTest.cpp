/*
 * Checks that text painted through TextCache, or through a CachedTextStyle that holds one, gives
 * the same pixels as plain QPainter::drawText or the Fusion style. The comparing tests paint the
 * same content twice onto equal pictures, once each way, and expect no differing pixel. The
 * shaped() counter then tells a reused layout from a new one, while count() and bytes() tell what
 * is still kept. A true from draw() means the cache painted the text; a false leaves it to the
 * caller. The last test needs a running application whose style is already a CachedTextStyle.
 */
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui/TextCache.h"

namespace {

// Sizes are in pixels, not points, so the screen's DPI does not change them. Families are tried in
// order: a character the first one lacks, such as an emoji, is looked up in the second.
QFont kit_font(int px, bool bold = false) {
    QFont f;
    f.setFamilies({"Noto Sans CJK SC", "Noto Color Emoji"});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Paints onto a picture filled with `bg` through `draw`; both the glass
// panels' translucent pictures and opaque ones, since text is blended
// differently onto each.
QImage paint(QColor bg, const std::function<void(QPainter&)>& draw, QSize size = {260, 48}) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(bg);
    QPainter p(&img);
    draw(p);
    return img;
}

// Compares full ARGB values, so a difference in alpha alone counts too. Pictures of unequal size
// count as wholly different, which keeps a size mismatch from passing as zero.
int differing_pixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// One text with the font and the arguments that drawText and the cache both receive. The
// rectangles lie inside the 260 by 48 picture that paint() makes by default, so text spilling out
// of its box can still land on visible pixels and be compared.
struct Case {
    const char* text;
    int px;
    bool bold;
    int flags;
    QRect rect;
};

TEST(TextCache, DrawsEveryKeptTextExactlyAsDrawTextDoes) {
    // Holds TextExpandTabs and a forced left-to-right direction, both of which the cache has to
    // accept. An actual tab in the text, or the opposite forced direction, makes it decline, as a
    // later test shows.
    constexpr int label_wrap = Qt::AlignLeft | Qt::AlignVCenter | Qt::AlignAbsolute | Qt::TextExpandTabs |
                               Qt::TextWordWrap | Qt::TextForceLeftToRight;
    // Some rows carry TextShowMnemonic without an ampersand in the text; that pair must be drawn
    // by the cache, whereas the flag together with an ampersand is declined.
    const Case cases[] = {
        {"⚔ 宣战", 13, false, Qt::AlignCenter | Qt::TextShowMnemonic, {0, 0, 120, 40}},
        {"🌍 主世界", 14, true, Qt::AlignLeft | Qt::AlignVCenter, {6, 3, 200, 30}},
        {"第 12 次轮回", 15, true, Qt::AlignRight | Qt::AlignBottom, {1, 1, 250, 45}},
        {"  前后有空格  ", 12, false, Qt::AlignCenter, {0, 0, 260, 48}},
        {"尾部空格   ", 12, false, Qt::AlignRight | Qt::AlignVCenter, {0, 0, 250, 48}},
        {"🎲🎲 ✨ 绿宝石国 #6 对 金块国 #4 宣战了 🔥", 13, false, Qt::AlignHCenter | Qt::AlignTop, {2, 2, 256, 40}},
        // Wider and taller than its box: drawText clips it there.
        {"💎 钻石块国 #0 的人口 12345 · 超出边框的一行字", 16, true, Qt::AlignCenter, {10, 10, 120, 14}},
        {"不裁剪 🗡", 16, false, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, {200, 30, 20, 8}},
        {"1×", 13, true, Qt::AlignCenter | Qt::TextShowMnemonic, {3, 5, 37, 31}},
        // A label's own flags, wrapped: in full, stopped by the box's
        // bottom, and allowed past it.
        {"选两个已存在的国家,强制设定它们的外交关系(用于测试宣战/结盟逻辑)", 12, false, label_wrap, {4, 2, 210, 44}},
        {"选两个已存在的国家,强制设定它们的外交关系(用于测试宣战/结盟逻辑)", 12, false, label_wrap, {4, 2, 150, 20}},
        {"选两个已存在的国家 🗺 强制设定它们的外交关系",
         12,
         false,
         label_wrap | Qt::TextDontClip,
         {4, 2, 120, 10}},
        {"Ostrevane spreads nations over the land 🌍 quickly",
         11,
         false,
         Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap,
         {0, 0, 180, 48}},
        {"两行\n第二行 🌍 更长一些", 12, false, Qt::AlignCenter, {0, 0, 200, 48}},
        {"两行\n第二行被截掉", 12, false, Qt::AlignLeft | Qt::AlignTop, {0, 0, 200, 16}},
        {"一行\n\r变成空格", 12, false, Qt::AlignLeft | Qt::TextSingleLine, {0, 0, 200, 40}},
    };
    // Two pens, one of them translucent, times three grounds (translucent, opaque, fully
    // transparent) make six draws for each case.
    const QColor pens[] = {QColor(255, 255, 255, 235), QColor(120, 190, 255)};
    const QColor grounds[] = {QColor(25, 26, 31, 184), QColor(30, 32, 38), Qt::transparent};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // A new cache for each case keeps the final count to this text alone: six draws, one
        // layout. If the pen colour were part of what identifies a layout, the count would be 2.
        TextCache cache;
        for (const QColor& pen : pens) {
            for (const QColor& bg : grounds) {
                const auto setup = [&](QPainter& p) {
                    p.setFont(kit_font(c.px, c.bold));
                    p.setPen(pen);
                };
                const QImage want = paint(bg, [&](QPainter& p) {
                    setup(p);
                    p.drawText(c.rect, c.flags, text);
                });
                const QImage got = paint(bg, [&](QPainter& p) {
                    setup(p);
                    // A failed ASSERT leaves only this lambda, not the test, so the comparison
                    // below still runs and reports the case as well.
                    ASSERT_TRUE(cache.draw(&p, c.rect, c.flags, text));
                });
                EXPECT_EQ(differing_pixels(want, got), 0)
                    << c.text << " pen " << pen.name(QColor::HexArgb).toStdString() << " on "
                    << bg.name(QColor::HexArgb).toStdString();
            }
        }
        // One layout served every colour and ground.
        EXPECT_EQ(cache.shaped(), 1) << c.text;
    }
}

TEST(TextCache, ShapesATextOncePerTextFontAndDevice) {
    TextCache cache;
    const QString text = QString::fromUtf8("🏰 城堡");
    // The picture grows with the device pixel ratio, so the logical area stays 100 by 30: at ratio
    // 2.0 it is 200 by 60 real pixels, and only the ratio differs between the calls.
    const auto draw = [&](const QFont& font, const QString& t, qreal dpr = 1.0) {
        QImage img(QSize(100, 30) * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setFont(font);
        cache.draw(&p, QRect(0, 0, 100, 30), Qt::AlignCenter, t);
    };
    draw(kit_font(13), text);
    draw(kit_font(13), text);
    EXPECT_EQ(cache.shaped(), 1);
    // Each of the next four calls differs from the first in one respect: size, weight, text, then
    // pixel ratio. That makes 1 + 4 = 5 layouts, all kept side by side.
    draw(kit_font(14), text);
    draw(kit_font(13, true), text);
    draw(kit_font(13), QString::fromUtf8("🏰 城堡!"));
    draw(kit_font(13), text, 2.0);
    EXPECT_EQ(cache.shaped(), 5);
    EXPECT_EQ(cache.count(), 5);
    draw(kit_font(13), text, 2.0);
    EXPECT_EQ(cache.shaped(), 5);
}

// The budget is given in bytes. It is checked after each draw rather than once at the end, so even
// a brief overshoot fails.
TEST(TextCache, StaysWithinItsBudgetAndStillDrawsWhatItCannotKeep) {
    TextCache cache(8 * 1024);
    const QFont font = kit_font(12);
    for (int i = 0; i < 200; ++i) {
        QImage img(120, 20, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setFont(font);
        ASSERT_TRUE(cache.draw(&p, img.rect(), Qt::AlignLeft, QStringLiteral("人口 %1").arg(i)));
        ASSERT_LE(cache.bytes(), 8 * 1024);
    }
    // All 200 texts differ, so a count strictly between 0 and 200 shows that the cache dropped
    // some entries but did not simply empty itself or stop keeping anything.
    EXPECT_GT(cache.count(), 0);
    EXPECT_LT(cache.count(), 200);

    // Longer than the whole budget: drawn right, then let go.
    const QString longer = QString(200, QChar(u'长'));
    const auto with = [&](QPainter& p) { p.setFont(font); };
    const QImage want = paint(Qt::transparent, [&](QPainter& p) {
        with(p);
        p.drawText(QRect(0, 0, 260, 48), Qt::AlignLeft, longer);
    });
    const QImage got = paint(Qt::transparent, [&](QPainter& p) {
        with(p);
        EXPECT_TRUE(cache.draw(&p, QRect(0, 0, 260, 48), Qt::AlignLeft, longer));
    });
    EXPECT_EQ(differing_pixels(want, got), 0);
    EXPECT_LE(cache.bytes(), 8 * 1024);
}

// Each call brings one reason to decline: a mnemonic, a tab, wrapping anywhere, forced
// right-to-left, justified alignment, an empty text, an underlined font, a right-to-left painter.
// Declined texts must leave no entry behind, hence the count of 0.
TEST(TextCache, LeavesTextsItDoesNotLayOutToDrawText) {
    QImage img(100, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setFont(kit_font(12));
    TextCache cache;
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft | Qt::TextShowMnemonic, QStringLiteral("&存档")));
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft, QStringLiteral("a\tb")));
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft | Qt::TextWrapAnywhere, QStringLiteral("换行")));
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft | Qt::TextForceRightToLeft, QStringLiteral("右起")));
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignJustify, QStringLiteral("两端")));
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft, QString()));
    QFont under = kit_font(12);
    under.setUnderline(true);
    p.setFont(under);
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft, QStringLiteral("下划线")));
    // Goes back to the plain font so that the layout direction is the only possible cause of the
    // next refusal.
    p.setFont(kit_font(12));
    p.setLayoutDirection(Qt::RightToLeft);
    EXPECT_FALSE(cache.draw(&p, img.rect(), Qt::AlignLeft, QStringLiteral("右起")));
    EXPECT_EQ(cache.count(), 0);
}

// The kit's widgets look the same through the style as through Fusion
// itself: styled buttons in their states, labels of one line, of several
// and wrapped, and a chooser.
TEST(TextCache, StyledWidgetsLookAsUnderTheirBaseStyle) {
    // Builds the same widget tree for whichever style it is given, so any difference between the
    // two grabs comes from the style.
    auto build = [](QStyle* style) {
        auto root = std::make_unique<QWidget>();
        root->setStyle(style);
        root->setFont(kit_font(13));
        root->resize(300, 360);
        root->setStyleSheet("background: rgb(40, 44, 52);");
        auto* layout = new QVBoxLayout(root.get());
        auto* button = new QPushButton(QString::fromUtf8("🤝 结盟"));
        button->setStyleSheet(
            "QPushButton { color: rgba(255,255,255,235); background: rgba(255,255,255,18); "
            "border-radius: 12px; font-size: 14px; } QPushButton:disabled { color: gray; }");
        auto* off = new QPushButton(QString::fromUtf8("🕊 设为中立"));
        off->setStyleSheet(button->styleSheet());
        off->setEnabled(false);
        auto* label = new QLabel(QString::fromUtf8("当前关系: 同一个国家 ⚔"));
        label->setStyleSheet("color: rgba(255,255,255,217); font-weight: bold;");
        auto* right = new QLabel(QString::fromUtf8("人口 1234"));
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* hint = new QLabel(QString::fromUtf8("选两个已存在的国家,强制设定它们的外交关系(用于测试宣战/结盟逻辑)"));
        hint->setWordWrap(true);
        hint->setStyleSheet("color: rgba(255,255,255,150); font-size: 11px;");
        auto* lines = new QLabel(QString::fromUtf8("第一行\n第二行 ✨"));
        auto* chooser = new QComboBox;
        // A closed chooser paints just its current item, here the first one added, so the two
        // items add one layout to the expected seven.
        chooser->addItems({QString::fromUtf8("💎 钻石块国 #0"), QString::fromUtf8("煤炭块国 #1")});
        for (QWidget* w : std::initializer_list<QWidget*>{button, off, label, right, hint, lines, chooser}) {
            // Setting a style on a parent does not reach its children, so each widget gets it
            // directly.
            w->setStyle(style);
            layout->addWidget(w);
        }
        return root;
    };
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    // Widgets do not own the style set on them, so the unique_ptr below does. This typed pointer
    // stays for reaching cache() afterwards.
    auto* cached = new CachedTextStyle(QStyleFactory::create("Fusion"));
    std::unique_ptr<QStyle> owner(cached);
    // grab() renders the tree without showing it. The tree is a temporary that dies at the end of
    // the statement, before its style.
    const QImage want = build(fusion.get())->grab().toImage();
    const QImage got = build(cached)->grab().toImage();
    EXPECT_EQ(differing_pixels(want, got), 0);
    // Both buttons, the four labels and the chooser.
    EXPECT_EQ(cached->cache().shaped(), 7);
}

// Widgets that paint texts by hand go through the application's style (the
// suite installs it as the game does).
TEST(TextCache, HandPaintedTextsUseTheApplicationsStyle) {
    // The cast yields null under another style, and the ASSERT stops the test before the pointer
    // is used.
    auto* style = qobject_cast<CachedTextStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    const QString text = QString::fromUtf8("🗺 三界地图");
    const auto with = [](QPainter& p) {
        p.setFont(kit_font(12, true));
        p.setPen(QColor(255, 255, 255, 230));
    };
    const QImage want = paint(QColor(25, 26, 31, 184), [&](QPainter& p) {
        with(p);
        p.drawText(QRect(4, 4, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
    });
    // This cache is shared with whatever else ran in the process, so the test measures a
    // difference: two draws, one new layout. It holds only while nothing earlier has put this text
    // in this font into the same cache.
    const qsizetype before = style->cache().shaped();
    for (int i = 0; i < 2; ++i) {
        const QImage got = paint(QColor(25, 26, 31, 184), [&](QPainter& p) {
            with(p);
            CachedTextStyle::draw_text(&p, QRect(4, 4, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        });
        EXPECT_EQ(differing_pixels(want, got), 0);
    }
    EXPECT_EQ(style->cache().shaped(), before + 1);
}

}  // namespace
