// The world's own texts (log lines, floating texts, faction names, default
// names, save messages) in English, and back in Chinese after a switch.

#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Language.h"
#include "support/WorldFixture.h"
#include "world/Diplomacy.h"
#include "world/SaveManager.h"

namespace {

using Kind = RecordingFeedback::Kind;

bool has_cjk(const QString& text) {
    for (const char32_t c : text.toUcs4())
        if ((c >= 0x3000 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// Every test leaves the process as it found it: no translation installed.
class WorldTexts : public ::testing::Test {
protected:
    void TearDown() override { Language::uninstall(); }
};

}  // namespace

TEST_F(WorldTexts, TheFactionCatalogueFollowsTheLanguageInPlace) {
    WorldFixture w(10);
    const FactionRecord& coal = w.factions().get_faction(Faction::Coal);
    ASSERT_EQ(coal.name, QStringLiteral("煤炭块"));

    ASSERT_TRUE(Language::install(Language::Code::English));
    // The same record, asked again after the switch, is worded anew.
    EXPECT_EQ(&w.factions().get_faction(Faction::Coal), &coal);
    EXPECT_EQ(coal.name, QStringLiteral("Coal"));
    EXPECT_EQ(coal.ability_name, QStringLiteral("Blaze Raid"));
    for (int id = 0; id < w.factions().get_faction_count(); ++id) {
        const FactionRecord& rec = w.factions().get_faction(id);
        for (const QString& text : {rec.name, rec.ability_name, rec.ability_desc})
            EXPECT_FALSE(text.isEmpty() || has_cjk(text)) << rec.key.toStdString() << ": " << text.toStdString();
    }

    Language::uninstall();
    EXPECT_EQ(w.factions().get_faction(Faction::Coal).ability_name, QStringLiteral("烈焰突袭"));
}

TEST_F(WorldTexts, NamesKeepTheLanguageTheyWereMadeIn) {
    WorldFixture w(20);
    Diplomacy& diplomacy = w.game().diplomacy();
    diplomacy.timer().stop();
    const int chinese = w.place({2, 2}, Faction::Diamond)->nation_id();
    const int partner = w.place({8, 2}, Faction::Gold)->nation_id();
    w.game().diplomacy().set_relation(chinese, partner, Relation::Ally);
    ASSERT_EQ(diplomacy.alliance_name(chinese), QStringLiteral("钻石块联盟"));

    ASSERT_TRUE(Language::install(Language::Code::English));
    const int english = w.place({2, 12}, Faction::Iron)->nation_id();
    const int other = w.place({8, 12}, Faction::Copper)->nation_id();
    w.game().diplomacy().set_relation(english, other, Relation::Ally);

    EXPECT_EQ(w.game().get_nation_display_name(chinese), QStringLiteral("钻石块国 #%1").arg(chinese));
    EXPECT_EQ(diplomacy.alliance_name(chinese), QStringLiteral("钻石块联盟"));
    EXPECT_EQ(w.game().get_nation_display_name(english), QStringLiteral("Iron #%1").arg(english));
    EXPECT_EQ(diplomacy.alliance_name(english), QStringLiteral("Iron Alliance"));
    // A name nobody stored is made when asked, in the language of then.
    EXPECT_EQ(w.game().get_nation_display_name(999), QStringLiteral("Nation #999"));
}

// Texts kept from one use to the next (a battle's lines, a capture's label)
// must not outlive a switch of language, either way.
TEST_F(WorldTexts, KeptTextsAreWordedAgainAfterASwitch) {
    WorldFixture w(10);
    w.game().diplomacy().timer().stop();
    const auto breakthrough = [&](int row) {
        Country* a = w.spawn({0, row}, Faction::Diamond, 0);
        for (int x = 1; x < 4; ++x) w.spawn({x, row}, Faction::Gold, 1);
        w.feedback().clear();
        w.new_log_lines();
        a->breakthrough_capture(1, 3);
        const auto texts = w.feedback().of(Kind::FloatingText, a);
        return std::pair{texts.empty() ? QString() : texts.back().text, w.new_log_lines().join('\n')};
    };

    const auto [zh_text, zh_line] = breakthrough(0);
    EXPECT_EQ(zh_text, QStringLiteral("突破!占领一大块地盘 3格"));
    ASSERT_TRUE(Language::install(Language::Code::English));
    const auto [en_text, en_line] = breakthrough(2);
    EXPECT_EQ(en_text, QStringLiteral("Breakthrough! Took a stretch of land: 3 cells"));
    EXPECT_EQ(en_line, QStringLiteral("[War] Nation 0: Breakthrough, took a stretch of land (3 cells)"));
    ASSERT_TRUE(Language::install(Language::Code::Chinese));
    EXPECT_EQ(breakthrough(4).first, zh_text);

    ASSERT_TRUE(Language::install(Language::Code::English));
    ASSERT_TRUE(w.services().save_manager().save_game(1));
    EXPECT_EQ(w.new_log_lines(), QStringList{QStringLiteral("[Save] Saved to slot 1")});
}

// Every faction at war for a while in English: no line of the log and no
// text over a cell is left in Chinese.
TEST_F(WorldTexts, AWorldAtWarSpeaksOnlyEnglish) {
    ASSERT_TRUE(Language::install(Language::Code::English));
    WorldFixture w(40, 7);
    GridManager& grid = w.grid();
    std::vector<int> nations;
    for (int fid = 0; fid < FACTION_COUNT; ++fid) {
        const GridPos at{3 + (fid % 5) * 8, 3 + (fid / 5) * 10};
        nations.push_back(w.place(at, faction_from_id(fid))->nation_id());
        w.place(at + GridPos{1, 0}, faction_from_id(fid));
    }
    grid.switch_dimension(GridManager::DIM_NETHER);
    for (Faction fid : {Faction::Coal, Faction::Obsidian, Faction::SoulSand}) w.place({5 + faction_id(fid), 5}, fid);
    grid.switch_dimension(GridManager::DIM_OVERWORLD);
    for (std::size_t i = 0; i + 1 < nations.size(); i += 2)
        w.game().diplomacy().set_relation(nations[i], nations[i + 1], Relation::War);

    w.engine().set_time_scale(4.0);
    w.step(60.0);

    QStringList chinese;
    for (const QString& line : w.log().lines() + w.log().warnings())
        if (has_cjk(line)) chinese << line;
    for (const auto& e : w.feedback().of(Kind::FloatingText))
        if (has_cjk(e.text)) chinese << e.text;
    EXPECT_TRUE(chinese.isEmpty()) << chinese.join('\n').toStdString();
    EXPECT_FALSE(w.log().lines_starting(QStringLiteral("[War]")).isEmpty());
}
