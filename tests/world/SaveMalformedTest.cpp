/*
 * Hands hand-made bad saves to the loader and pins down the answer to each. A file that cannot be
 * opened or parsed brings one warning, while a well-formed object loads, with wrong or absurd
 * fields replaced by defaults, skipped or cut at a limit. The tests write their JSON into slot 1
 * through Slots::put, load it, and then read grid, nations, diplomacy and structures. Two ways in
 * are used: begin_load followed by load_pending, and load_into_game on its own, which has to cope
 * without the earlier check.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>
#include <vector>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"
#include "world/NewWorld.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

namespace {

constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
// Two different answers: this one when there is no file to read at that slot, the next when there
// is one but its content is refused.
const QString kCannotOpen = "读档失败,存档文件打不开";
const QString kBadFormat = "读档失败,存档格式不对";

// w comes before structures because the latter is built from w.game(), and is destroyed before it
// for the same reason.
struct Slots {
    Slots() : structures(w.game()) {
        w.game().cells().set_structures_root(&structures);
        w.game().diplomacy().timer().stop();
    }
    SaveManager& saves() { return w.services().save_manager(); }
    GridManager& grid() { return w.grid(); }
    GameManager& gm() { return w.game(); }
    // A failed ASSERT returns from this helper only, not from the test that called it, and needs a
    // function returning void.
    void put(const QByteArray& bytes) { ASSERT_TRUE(w.services().user_data().write(SaveManager::slot_path(1), bytes)); }
    void put(const QJsonObject& o) { put(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
    // begin_load when it accepts the slot; the load itself either way, as a
    // caller that skipped the check would.
    void load() {
        if (saves().begin_load(1)) {
            ASSERT_TRUE(saves().load_pending());
        } else {
            saves().load_into_game(1);
        }
    }

    WorldFixture w{10};
    StructuresRoot structures;
};

QByteArray compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Returns the bytes of a small good save, two countries at war, from a world that is gone by the
// time they are used. If the read fails they are empty, which the size check in the test catches.
QByteArray valid_save() {
    Slots s;
    s.w.spawn({1, 1}, Faction::Gold);
    s.w.spawn({2, 1}, Faction::Iron);
    s.gm().diplomacy().set_relation(0, 1, Relation::War);
    EXPECT_TRUE(s.saves().save_game());
    return s.w.services().user_data().read(SaveManager::slot_path(1), 1 << 20).value_or(QByteArray());
}

// Joins count copies of item with commas between head and tail: "[", "0", 3 and "]" give
// "[0,0,0]". There is one comma fewer than there are items, which matters to callers aiming at a
// comma limit. A count of 0 gives head and tail alone.
QByteArray repeated(const QByteArray& head, const QByteArray& item, qint64 count, const QByteArray& tail) {
    QByteArray out = head;
    out.reserve(head.size() + item.size() * count + tail.size());
    for (qint64 i = 0; i < count; ++i) {
        if (i) out += ',';
        out += item;
    }
    return out + tail;
}

// Known keys with values of the wrong JSON type, such as text for a number or a list for a map.
// The object itself is well-formed, so the loader has to fall back field by field and may not
// refuse the file.
const QJsonObject kEveryFieldWrong{
    {"version", "two"},
    {"saved_at", 5},
    {"grid_width", "20"},
    {"grid_height", QJsonArray()},
    {"min_x", "0"},
    {"min_y", true},
    {"max_x", QJsonObject()},
    {"max_y", QJsonValue()},
    {"valid_cells", QJsonObject()},
    {"nether_valid_cells", 5},
    {"end_valid_cells", "x"},
    {"portals", QJsonObject()},
    {"end_portals", 1},
    {"piglins", "p"},
    {"cycle_number", "3"},
    {"nation_count", QJsonObject()},
    {"next_nation_id", "9"},
    {"nation_faction", QJsonArray()},
    {"nation_names", QJsonArray{1}},
    {"faction_nation", "x"},
    {"relations", QJsonArray()},
    {"emerald_wealth", 3},
    {"cells", QJsonObject()},
    {"chronicle", QJsonArray{1}},
};

}  // namespace

TEST(SaveMalformed, EveryBadFileIsAnsweredWithoutACrash) {
    const QByteArray good = valid_save();
    ASSERT_GT(good.size(), 100);
    // What a slot shows when the file says nothing usable: save time, cycle, width, height and
    // number of nations, in that order.
    const SlotSummary defaults{"?", 1, 20, 20, 0};
    // Summary and warning together make three kinds of case. No summary with a warning is a
    // refused file; a summary without a warning is one that loads and shows just that. Neither of
    // them stands for the good save, whose save time is not known here, so that its summary need
    // only exist.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<SlotSummary> summary;  // nothing: the slot reads as empty
        QString warning;                     // empty: the load goes through
        qint64 grown_to = 0;                 // the file is padded out to this size
    };
    // The limits are passed narrowly: MAX_COMMAS + 2 items hold MAX_COMMAS + 1 commas, and
    // MAX_CONTAINERS pairs sit inside two more containers, the object and its list. The binary
    // noise is given its length, 5, because its first byte is zero and would end the text at once.
    // Fractions lose their tail, so 3.9, 7.5, 2.2 and 1.99 are read as 3, 7, 2 and 1.
    const std::vector<Case> cases = {
        {"empty file", "", std::nullopt, kBadFormat},
        {"an array", "[]", std::nullopt, kBadFormat},
        {"a number", "42", std::nullopt, kBadFormat},
        {"a string", "\"slot\"", std::nullopt, kBadFormat},
        {"null", "null", std::nullopt, kBadFormat},
        {"an open brace", "{", std::nullopt, kBadFormat},
        {"cut in half", good.left(good.size() / 2), std::nullopt, kBadFormat},
        {"cut before the last brace", good.chopped(1), std::nullopt, kBadFormat},
        {"binary noise", QByteArray("\x00\xff\xfe{\x01", 5), std::nullopt, kBadFormat},
        {"nested past the parser's depth",
         QByteArray("{\"cells\":") + QByteArray(5000, '[') + QByteArray(5000, ']') + "}", std::nullopt, kBadFormat},
        {"more arrays than we parse", repeated("{\"valid_cells\":[", "[0,0]", SaveManager::MAX_CONTAINERS, "]}"),
         std::nullopt, kBadFormat},
        {"more commas than we parse", repeated("{\"valid_cells\":[", "0", SaveManager::MAX_COMMAS + 2, "]}"),
         std::nullopt, kBadFormat},
        // Grown to its size without writing it (see below).
        {"larger than a save may be", "{\"cycle_number\":3}", std::nullopt, kBadFormat,
         SaveManager::MAX_FILE_BYTES + 1},
        {"an empty object", "{}", defaults, ""},
        {"wrong types in every field", compact(kEveryFieldWrong), defaults, ""},
        {"absurd numbers",
         compact({{"saved_at", QString(5000, 'x')},
                  {"cycle_number", 1e300},
                  {"grid_width", 1e12},
                  {"grid_height", -3},
                  {"nation_count", -7}}),
         SlotSummary{QString(SaveManager::MAX_TEXT_LENGTH, 'x'), 1, 20, 20, 0}, ""},
        {"a rectangle too large to build", compact({{"grid_width", 4096}, {"grid_height", 4096}}), defaults, ""},
        {"fractions are cut toward zero",
         compact({{"cycle_number", 3.9}, {"grid_width", 7.5}, {"grid_height", 2.2}, {"nation_count", 1.99}}),
         SlotSummary{"?", 3, 7, 2, 1}, ""},
        {"a land recipe of the wrong shape", compact({{"land", QJsonArray{"islands", 7}}}), defaults, ""},
        {"a valid save", good, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Slots s;
        s.put(c.bytes);
        // Growing comes after put, which would otherwise write the short text over the padded
        // file.
        if (c.grown_to > 0) {
            QFile f(s.w.services().user_data().path(SaveManager::slot_path(1)));
            ASSERT_TRUE(f.resize(c.grown_to)) << c.name;
        }
        const std::optional<SlotSummary> summary = s.saves().get_slot_summary(1);
        if (c.warning.isEmpty() && !c.summary) {
            EXPECT_TRUE(summary.has_value()) << c.name;
        } else {
            EXPECT_EQ(summary, c.summary) << c.name;
        }
        // Asked in both reading modes, and each time the answer must match the summary: a slot
        // that shows one can be loaded, a slot that shows none cannot.
        EXPECT_EQ(s.saves().begin_load(1, SaveManager::ReadWhole::AtTheLoad), summary.has_value()) << c.name;
        EXPECT_EQ(s.saves().begin_load(1), summary.has_value()) << c.name;
        // Cleared so that the lines checked below come from the load and not from the setup or the
        // begin_load calls.
        s.w.log().clear();
        s.load();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(s.w.log().warnings().isEmpty()) << c.name;
            EXPECT_EQ(s.w.log().lines().last(), "[存档] 已从槽位1读取存档") << c.name;
        } else {
            EXPECT_EQ(s.w.log().warnings(), QStringList{c.warning}) << c.name;
            // A refused load may not also report success, so the line expected in the other branch
            // must be missing here.
            EXPECT_TRUE(s.w.log().lines_starting("[存档]").isEmpty()) << c.name;
        }
        // The world runs on after any of them.
        s.w.step(2.5);
    }
}

TEST(SaveMalformed, AnUnusableLandRecipeIsIgnoredAndTheResetKeepsTheBounds) {
    // The seed is text because a JSON number is read as a double, which cannot hold every 64-bit
    // integer exactly.
    const QJsonObject good{{"height", 6}, {"kind", "ring"}, {"seed", "42"}, {"share", 0.5}, {"width", 8}};
    // Copies the good recipe and changes one key, so that a refusal can be put down to that key.
    // An undefined value removes the key, for the cases where it is missing.
    const auto with = [&good](const char* key, const QJsonValue& v) {
        QJsonObject o = good;
        if (v.isUndefined())
            o.remove(key);
        else
            o[key] = v;
        return QJsonValue(o);
    };
    struct Case {
        const char* name;
        QJsonValue land;
    };
    // The seed past 64 bits is 2 to the power of 64, one more than the largest unsigned value of
    // that width. The two share cases lie on either side of the allowed range, and the height is
    // one past the largest side.
    const std::vector<Case> cases = {
        {"a name alone", "ring"},
        {"an unknown kind", with("kind", "volcano")},
        {"a kind that is no text", with("kind", 3)},
        {"the plain rectangle", with("kind", "plain")},
        {"a picture, which the file does not hold", with("kind", "picture")},
        {"a seed as a number", with("seed", 42)},
        {"a negative seed", with("seed", "-1")},
        {"a seed past 64 bits", with("seed", "18446744073709551616")},
        {"a seed that is no number", with("seed", "forty-two")},
        {"no width", with("width", QJsonValue::Undefined)},
        {"a width of nothing", with("width", 0)},
        {"a side past the largest map", with("height", LandGenerator::MAX_SIDE + 1)},
        {"a share below the least", with("share", LandGenerator::MIN_SHARE / 2)},
        {"a share above the most", with("share", 1.5)},
        {"a share as text", with("share", "0.5")},
        {"no share", with("share", QJsonValue::Undefined)},
    };
    for (const Case& c : cases) {
        Slots s;
        NewWorld& world = s.w.services().new_world();
        // A generated world in play, whose recipe the load must not keep.
        ASSERT_TRUE(world.begin(s.grid(), {LandKind::Islands, 10, 10, 0.5, 1})) << c.name;
        s.put(QJsonObject{{"land", c.land}});
        // Called without begin_load, which would first lay out its 20 x 20 rectangle. That way the
        // bounds stay at 10 x 10, and the rebuild below must give 100 full squares, not the
        // islands of the recipe that was in play.
        s.saves().load_into_game(1);
        EXPECT_TRUE(s.w.log().warnings().isEmpty()) << c.name;
        EXPECT_FALSE(world.current()) << c.name;
        world.rebuild(s.grid());
        EXPECT_EQ(s.grid().get_valid_cells_for_dim(OW).size(), 100u) << c.name;
    }
    // The same file with the recipe whole keeps it, fractions of a side cut.
    Slots s;
    // Only the width is a fraction: 8.9 becomes 8, and height, share and seed arrive as written.
    s.put(QJsonObject{{"land", with("width", 8.9)}});
    s.saves().load_into_game(1);
    EXPECT_EQ(s.w.services().new_world().current(), (LandRecipe{LandKind::Ring, 8, 6, 0.5, 42}));
}

TEST(SaveMalformed, MissingFileAndSlotsOutsideTheFiveCannotBeOpened) {
    // Slot 1 is a proper number with no file behind it; 0 and 6 lie just outside the five, and the
    // others are negative. They must be answered alike.
    for (int slot : {1, 0, -1, 6, -2147483647}) {
        Slots s;
        EXPECT_FALSE(s.saves().has_save(slot)) << slot;
        EXPECT_EQ(s.saves().get_slot_summary(slot), std::nullopt) << slot;
        EXPECT_FALSE(s.saves().begin_load(slot)) << slot;
        // -1 means that no load is waiting, so a refused begin_load leaves nothing for
        // load_pending to pick up.
        EXPECT_EQ(s.saves().pending_load_slot(), -1) << slot;
        s.saves().load_into_game(slot);
        EXPECT_EQ(s.w.log().warnings(), QStringList{kCannotOpen}) << slot;
        // A failed open changes nothing of the world.
        EXPECT_EQ(s.grid().get_valid_cells_for_dim(OW).size(), 100u) << slot;
    }
    Slots s;
    // A directory has the right name but cannot be read as a file, so the answer is the failed
    // open and not the bad format.
    ASSERT_TRUE(s.w.services().user_data().make_dir("saves/slot_1.json"));
    EXPECT_EQ(s.saves().get_slot_summary(1), std::nullopt);
    s.saves().load_into_game(1);
    EXPECT_EQ(s.w.log().warnings(), QStringList{kCannotOpen});
}

TEST(SaveMalformed, WrongTypedEntriesTakeTheirDefaultsOrAreSkipped) {
    Slots s;
    s.put(QJsonObject{
        {"valid_cells", QJsonArray{QJsonArray{3, 4}, QJsonArray{"5", 5}, QJsonArray{6}, 7, QJsonObject{},
                                   QJsonArray{1, 1, "extra"}, QJsonArray{0, 0}}},
        {"nation_faction", QJsonObject{{"abc", 1}, {"-5", 2}, {"1.5", 3}, {"7", "x"}, {"8", 99}, {"2", 4}}},
        {"nation_names", QJsonObject{{"2", QJsonArray{}}, {"x", "名"}}},
        {"faction_nation", QJsonObject{{"4", "2"}, {"17", 2}, {"-1", 2}}},
        {"relations", QJsonObject{{"2", QJsonObject{{"3", "friend"}, {"4", 5}, {"5", "war"}}}, {"3", "war"}}},
        {"emerald_wealth", QJsonObject{{"2", "rich"}, {"5", 4.5}}},
        {"cells", QJsonArray{1, "x", QJsonArray{},
                             QJsonObject{{"x", "3"},
                                         {"y", QJsonValue()},
                                         {"dim", "1"},
                                         {"is_resource", "yes"},
                                         {"faction_id", "2"},
                                         {"nation_id", QJsonArray{}},
                                         {"population", "big"},
                                         {"oxidation_level", QJsonObject{}}},
                             QJsonObject{{"x", 3}, {"y", 4}, {"is_resource", true}, {"resource_type", 7}}}},
        {"piglins", QJsonArray{QJsonArray{3, 4, "nether"}, QJsonArray{3}, QJsonObject{}, QJsonArray{1, 1, 1}}},
    });
    s.load();
    // The pair with a text coordinate, the pair with one number and the two entries that are no
    // lists are skipped. [1, 1, "extra"] stays, as only its first two items count, and the order
    // is that of the file.
    EXPECT_EQ(s.grid().get_valid_cells_for_dim(OW).to_vector(), (std::vector<GridPos>{{3, 4}, {1, 1}, {0, 0}}));
    GameManager& gm = s.gm();
    // Only "2" with faction 4 holds up. The other keys are no whole number from 0 up, or their
    // value is text or a faction that does not exist.
    EXPECT_EQ(gm.nations().registered_ids(), std::vector<int>{2});
    EXPECT_TRUE(nation_names(gm.nations()).empty());
    EXPECT_TRUE(gm.nations().faction_nations().empty());
    // Nation 2's list is read entry by entry: the unknown word and the number are passed over
    // without losing the war with 5 that follows them.
    EXPECT_EQ(gm.diplomacy().relation(2, 5), Relation::War);
    EXPECT_EQ(gm.diplomacy().relation(2, 3), Relation::Unknown);
    // The text for nation 2 is dropped, so nation 5 must be the only one with an entry.
    EXPECT_EQ(nation_wealth(gm.nations()), (std::map<int, double>{{5, gm.nations().wealth(5)}}));
    // Ids in use are never handed out again, though the file lost its counter.
    EXPECT_EQ(gm.nations().next_nation_id(), 6);

    // The record whose fields are all mistyped still makes a country. Text and null coordinates
    // read as 0 and the text dimension as the overworld, which puts it on (0, 0) with the default
    // faction, nation and population.
    Country* plain = s.grid().get_cell(0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::make_tuple(plain->is_resource(), plain->faction(), plain->nation_id(), plain->population(),
                              plain->oxidation_level()),
              std::make_tuple(false, Faction::Diamond, 0, 10.0, 0));
    Country* tile = s.grid().get_cell(3, 4);
    ASSERT_NE(tile, nullptr);
    // Type 7 does not exist, so the tile falls back to water and is not dropped.
    EXPECT_EQ(tile->resource_type(), ResourceType::Water);
    // Of the five entries in the list, the number, the text and the empty list leave no cell
    // behind.
    EXPECT_EQ(s.w.root().size(), 2u);
    // [3, 4, "nether"] reads as the overworld; (1, 1) lies in the nether.
    EXPECT_NE(s.grid().get_piglin_in_dim(OW, 3, 4), nullptr);
    EXPECT_NE(s.grid().get_piglin_in_dim(NE, 1, 1), nullptr);
    EXPECT_EQ(s.structures.piglins().size(), 2u);
}

TEST(SaveMalformed, AbsurdNumbersStayInsideTheLimits) {
    Slots s;
    // The records fall into two groups. A position or dimension that cannot exist drops the whole
    // record, as there is no square to put it on; an absurd value on a good square is replaced and
    // the country kept.
    QJsonArray cells{
        QJsonObject{{"x", 2147483647.0}, {"y", 0}},
        QJsonObject{{"x", 1e300}, {"y", 0}},
        // Dimensions that do not exist, 3 just past the last. One let in
        // would leave an iron cell on (1, 1), ahead of the record below.
        QJsonObject{{"x", 1}, {"y", 1}, {"dim", 3}, {"faction_id", faction_id(Faction::Iron)}},
        QJsonObject{{"x", 1}, {"y", 1}, {"dim", 5}, {"faction_id", faction_id(Faction::Iron)}},
        QJsonObject{{"x", 1}, {"y", 1}, {"dim", -1}, {"faction_id", faction_id(Faction::Iron)}},
        QJsonObject{{"x", 1},
                    {"y", 1},
                    {"faction_id", 99},
                    {"nation_id", 1e300},
                    {"population", 1e308},
                    {"oxidation_level", 7}},
        QJsonObject{{"x", 2}, {"y", 2}, {"nation_id", -4}, {"population", -1e10}},
    };
    s.put(QJsonObject{
        {"valid_cells", QJsonArray{QJsonArray{2147483647.0, 0}, QJsonArray{-2147483648.0, 5}, QJsonArray{1e300, 1},
                                   QJsonArray{-1e300, -1e300}, QJsonArray{1, 1}, QJsonArray{2, 2}}},
        {"nether_valid_cells", QJsonArray{QJsonArray{SaveManager::MAX_COORD + 1, 0}}},
        {"cycle_number", 1e300},
        {"next_nation_id", -5},
        {"nation_faction", QJsonObject{{"99999999999", 1}, {"2147483647", 1}, {"3", 1e300}}},
        {"emerald_wealth", QJsonObject{{"0", 1e300}}},
        {"cells", cells},
        {"portals", QJsonArray{QJsonArray{2147483647.0, 2147483647.0}, QJsonArray{-2147483648.0, 0}}},
        {"piglins", QJsonArray{QJsonArray{2147483647.0, 0, 0}, QJsonArray{1, 1, 2147483647.0}, QJsonArray{1, 1, 3}}},
    });
    s.load();
    // Coordinates past the limit are dropped, not pulled back to it; a clamped one would show up
    // here as an extra square and stretch the bounds checked next.
    EXPECT_EQ(s.grid().get_valid_cells_for_dim(OW).to_vector(), (std::vector<GridPos>{{1, 1}, {2, 2}}));
    EXPECT_EQ(s.grid().bounds(), (GridManager::Bounds{1, 1, 2, 2, 2, 2}));
    // Nothing usable in the nether's list: it keeps begin_load's rectangle.
    EXPECT_EQ(s.grid().get_valid_cells_for_dim(NE).size(), 400u);
    EXPECT_EQ(s.w.settings().cycle_number(), 1);
    // One key is too large for an int, 2147483647 would leave no room for a following id, and
    // nation 3 falls away because its faction is no real one.
    EXPECT_TRUE(s.gm().nations().registered_ids().empty());
    EXPECT_TRUE(nation_wealth(s.gm().nations()).empty());
    EXPECT_EQ(s.w.root().size(), 2u);
    // Values out of range turn into defaults and not into the nearest limit: oxidation 7 becomes
    // 0, population 1e308 becomes 10, and nation 1e300 becomes 0.
    Country* c = s.grid().get_cell(1, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::make_tuple(c->faction(), c->nation_id(), c->population(), c->oxidation_level()),
              std::make_tuple(Faction::Diamond, 0, 10.0, 0));
    EXPECT_EQ(s.grid().get_cell(2, 2)->population(), 10.0);
    // The file's -5 is ignored, and the cells use nation 0, so the first free id is 1.
    EXPECT_EQ(s.gm().nations().next_nation_id(), 1);
    // Neither portal lies within the coordinate limit. Of the piglins, one is too far out and two
    // name dimensions that do not exist, 3 being the first past the end.
    EXPECT_EQ(s.structures.size(), 0u);
    s.w.step(2.5);
}

TEST(SaveMalformed, HugeListsAreCutAtTheirLimits) {
    Slots s;
    QJsonArray portals, piglins;
    // Rows of 100 with 6 squares between neighbours, so entry 250 stands at (300, 12). They do not
    // overlap, which leaves the limit as the one reason for a portal to be missing.
    for (int i = 0; i < SaveManager::MAX_PORTALS + 200; ++i) portals.append(QJsonArray{(i % 100) * 6, (i / 100) * 6});
    // The same spot again and again: one pair, one piglin.
    QJsonArray end_portals;
    // (-20, -20) is clear of the portals above, whose coordinates start at 0, so these entries can
    // only collide with each other.
    for (int i = 0; i < 50; ++i) end_portals.append(QJsonArray{-20, -20});
    for (int i = 0; i < 50; ++i) piglins.append(QJsonArray{-20, -20, 0});
    s.put(QJsonObject{{"portals", portals},
                      {"end_portals", end_portals},
                      {"piglins", piglins},
                      // 2001 x 2001 squares: far past what a dimension may hold.
                      {"min_x", -SaveManager::MAX_COORD / 1000},
                      {"max_x", SaveManager::MAX_COORD / 1000},
                      {"min_y", -1000},
                      {"max_y", 1000}});
    s.load();
    // The 200 entries past the limit are left out, and the last check shows that the cut brings no
    // warning.
    EXPECT_EQ(s.grid().collect_portal_positions().size(), static_cast<std::size_t>(SaveManager::MAX_PORTALS));
    EXPECT_EQ(s.grid().collect_end_portal_positions().size(), 1u);
    EXPECT_EQ(s.structures.piglins().size(), 1u);
    EXPECT_EQ(s.grid().collect_piglin_positions().size(), 1u);
    EXPECT_TRUE(s.w.log().warnings().isEmpty());
}

TEST(SaveMalformed, OverlappingPortalsInAFileKeepOnlyTheFirst) {
    Slots s;
    s.put(QJsonObject{{"portals", QJsonArray{QJsonArray{0, 0}, QJsonArray{2, 2}}},
                      {"end_portals", QJsonArray{QJsonArray{3, 0}, QJsonArray{5, 0}}}});
    s.load();
    // (2, 2) falls on the portal at (0, 0) and is dropped.
    EXPECT_EQ(s.grid().collect_portal_positions(), (std::vector<GridPos>{{0, 0}}));
    // The end portal at (3, 0) comes first in its own list and is still refused, because overlap
    // counts across both kinds and the nether portal at (0, 0) already stands. (5, 0) is far
    // enough away.
    EXPECT_EQ(s.grid().collect_end_portal_positions(), (std::vector<GridPos>{{5, 0}}));
    // Two pairs make four portals, so the dropped entries left no single halves behind.
    EXPECT_EQ(s.structures.portals().size(), 4u);
    // Clearing leaves nothing behind that the grid forgot.
    EXPECT_EQ(s.grid().clear_all_portals(), 2);
    // Has to run before the size is read, so that the check sees what is left after the cleared
    // portals are reclaimed.
    s.structures.reclaim();
    EXPECT_EQ(s.structures.size(), 0u);
}
