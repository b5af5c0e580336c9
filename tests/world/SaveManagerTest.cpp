/*
 * Checks that a world written to a save slot comes back the same, that older or sparse files load
 * with fixed defaults, and that failed saves leave the slot as it was. Each test builds one or
 * more SavedWorld objects, each with its own fixture and structures container, and moves save
 * bytes between them with file() and put(). Loading takes two ordered steps, begin_load and then
 * load_pending, which load() runs together. The qt_ functions build the same document a second
 * time through Qt's JSON classes, so that the save text can be compared byte for byte. The other
 * helpers flatten cells and maps into plain values that compare directly.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <map>
#include <tuple>
#include <vector>

#include "support/WorldFixture.h"
#include "support/WorldHelpers.h"
#include "world/Country.h"
#include "world/HistoryRecorder.h"
#include "world/NewWorld.h"
#include "world/Piglin.h"
#include "world/Portal.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"
#include "world/Weather.h"

namespace {

using Kind = RecordingFeedback::Kind;
constexpr int OW = GridManager::DIM_OVERWORLD;
constexpr int NE = GridManager::DIM_NETHER;
constexpr int EN = GridManager::DIM_END;

// A world as the world screen holds it: cells and a structures container
// handed to the game manager.
struct SavedWorld {
    // The container is registered with the game before any test code runs, because the loader puts
    // portals and piglins there and leaves them out when it is null. The diplomacy timer is
    // stopped so that nothing it drives can run between a save and the comparison.
    explicit SavedWorld(int size = 12) : w(size), structures(w.game()) {
        w.game().cells().set_structures_root(&structures);
        w.game().diplomacy().timer().stop();
    }
    SaveManager& saves() { return w.services().save_manager(); }
    GridManager& grid() { return w.grid(); }
    GameManager& gm() { return w.game(); }
    const UserData& data() { return w.services().user_data(); }
    // A slot that cannot be read gives an empty array here, not a failure, so a comparison against
    // file() should also rest on a save that was asserted to succeed.
    QByteArray file(int slot = 1) {
        return data().read(SaveManager::slot_path(slot), SaveManager::MAX_FILE_BYTES).value_or(QByteArray());
    }
    QJsonObject json(int slot = 1) { return QJsonDocument::fromJson(file(slot)).object(); }
    // A failed ASSERT in a void helper returns from that helper alone; the calling test carries on
    // with the slot unwritten, but is still marked as failed. The same holds for add_structures
    // and load.
    void put(const QByteArray& bytes, int slot = 1) { ASSERT_TRUE(data().write(SaveManager::slot_path(slot), bytes)); }
    void put(const QJsonObject& o, int slot = 1) { put(QJsonDocument(o).toJson(QJsonDocument::Compact), slot); }
    // A portal pair of each kind, and a piglin in the overworld and one in the nether.
    void add_structures(GridPos portal, GridPos end_portal) {
        // Each pair counts as two portals, so one call leaves four portals and two piglins in the
        // container. The round trip test relies on those totals.
        ASSERT_EQ(grid().spawn_portal_pair(portal, &structures).size(), 2u);
        ASSERT_EQ(grid().spawn_end_portal_pair(end_portal, &structures).size(), 2u);
        ASSERT_NE(grid().spawn_piglin({1, 1}, &structures), nullptr);
        // spawn_piglin works on the dimension in view, so the nether has to be switched in first.
        // The overworld is put back at the end because later calls in the tests, such as get_cell,
        // use the current dimension too.
        grid().switch_dimension(NE);
        ASSERT_NE(grid().spawn_piglin({3, 3}, &structures), nullptr);
        grid().switch_dimension(OW);
    }
    // The title screen's half, then the world screen's.
    void load(int slot = 1) {
        // The order matters: begin_load picks the slot and sizes the grid, and load_pending has
        // nothing to restore without it. If the first step fails, the second is skipped.
        ASSERT_TRUE(saves().begin_load(slot));
        ASSERT_TRUE(saves().load_pending());
    }

    // The order of these two members is fixed: structures is built from w.game(), and members are
    // destroyed in reverse, so the container goes before the world it refers to.
    WorldFixture w;
    StructuresRoot structures;
};

std::vector<GridPos> land(GridManager& g, int dim) {
    return g.get_valid_cells_for_dim(dim).to_vector();
}

// What a cell record holds, for comparing whole worlds.
using CellKey = std::tuple<int, int, int, bool, QString, Faction, int, double, int>;
// The cells are listed by dimension and then in the grid's own order, so comparing two results
// checks the order of the cells as well as their content. Populations are compared as exact
// doubles, with no tolerance.
std::vector<CellKey> cells_of(GridManager& g) {
    std::vector<CellKey> out;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim)
        for (const auto& kv : g.get_grid_for_dim(dim))
            if (const Country* c = kv.second.get())
                out.emplace_back(dim, c->grid_pos().x, c->grid_pos().y, c->is_resource(),
                                 resource_key(c->resource_type()), c->faction(), c->nation_id(), c->population(),
                                 c->oxidation_level());
    return out;
}

// Copies into a std::map so that two tables with the same entries compare equal even if they were
// filled in a different order.
template <typename K, typename V>
std::map<K, V> sorted(const OrderedMap<K, V>& m) {
    std::map<K, V> out;
    for (const auto& kv : m) out[kv.first] = kv.second;
    return out;
}
// Both levels have to be copied, or the inner tables would still compare in their own order. The
// inner call picks the template above, while this plain function handles the nested type.
std::map<int, std::map<int, Relation>> sorted(const OrderedMap<int, OrderedMap<int, Relation>>& m) {
    std::map<int, std::map<int, Relation>> out;
    for (const auto& kv : m) out[kv.first] = sorted(kv.second);
    return out;
}

// This and the overload below let id_map in qt_save_object turn either kind of map key, a nation
// number or a Faction, into the text of an integer.
int id_of(int id) {
    return id;
}
int id_of(Faction f) {
    return faction_id(f);
}

// The save document as the game built it while it wrote through
// QJsonDocument: the reference for what the writer must put out.
// The recorder's content as QJsonDocument writes it; populations are floats,
// written with a float's shortest digits.
QJsonObject qt_history(const HistoryRecorder& h) {
    // A frame is one flat array: tick, time, and then for each sample the nation, its cell counts,
    // population, wars and allies, with no nesting per nation. A reader has to step through it by
    // a fixed width, so the order of the appends is part of the format.
    QJsonArray frames;
    for (const HistoryFrame& f : h.frames()) {
        QJsonArray a{double(f.tick), f.time};
        for (const HistorySample& s : h.samples(f)) {
            char digits[32];
            // Widening the float directly would expose digits it never held: 0.1f becomes
            // 0.10000000149011612 as a double. Writing its shortest text, "0.1", and parsing that
            // as a double gives a value that Qt prints as 0.1 again.
            const auto end = std::to_chars(digits, digits + sizeof digits, s.population).ptr;
            a.append(s.nation_id);
            // QJsonValue has no unsigned constructor, and a double holds every 32-bit count
            // exactly, so nothing is lost in the conversion.
            for (std::uint32_t c : s.cells) a.append(double(c));
            a.append(std::stod(std::string(digits, end)));
            a.append(int(s.wars));
            a.append(int(s.allies));
        }
        frames.append(a);
    }
    QJsonArray marks;
    for (const HistoryMark& m : h.marks())
        marks.append(QJsonArray{m.time, m.a, m.b, relation_key(m.now), relation_key(m.was)});
    QJsonObject nations;
    for (const auto& [id, n] : h.nations())
        nations.insert(QString::number(id), QJsonArray{faction_id(n.faction), n.name});
    return QJsonObject{{"elapsed", h.now()},
                       {"frames", frames},
                       {"marks", marks},
                       {"nations", nations},
                       {"stride", double(h.stride())}};
}

QJsonObject qt_replay(const ReplayRecorder& r) {
    QJsonArray frames;
    // The key flag is stored as 1 or 0, not as a JSON boolean, and the frame's bytes travel as
    // Base64 because JSON strings cannot carry raw binary.
    for (const ReplayFrame& f : r.frames())
        frames.append(QJsonArray{f.time, f.key ? 1 : 0, f.min_x, f.min_y, f.width, f.height,
                                 QString::fromLatin1(f.data.toBase64())});
    return QJsonObject{{"elapsed", r.now()}, {"frames", frames}};
}

// The time of saving is passed in because it cannot be worked out again afterwards. The order in
// which keys are inserted here has no effect on the text, since QJsonObject keeps its keys sorted;
// the order within arrays does matter and follows the grid. The chronicle is not built here, so
// the caller has to add it.
QJsonObject qt_save_object(SavedWorld& s, const QString& saved_at) {
    GridManager& grid = s.grid();
    const GameManager& game = s.gm();
    auto positions = [](const std::vector<GridPos>& list) {
        QJsonArray out;
        for (const GridPos& p : list) out.append(QJsonArray{p.x, p.y});
        return out;
    };
    // Object keys in JSON are strings, so ids are written as text and sort as text: "10" comes
    // before "2". The value function decides how each entry is written, which lets one helper
    // serve factions, names, wealth and relations.
    auto id_map = [](const auto& map, auto value) {
        QJsonObject o;
        for (const auto& kv : map) o.insert(QString::number(id_of(kv.first)), value(kv.second));
        return o;
    };
    auto plain = [](const auto& v) { return QJsonValue(v); };
    QJsonArray cells;
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim)
        for (const auto& kv : grid.get_grid_for_dim(dim)) {
            const Country* c = kv.second.get();
            if (!c) continue;
            QJsonObject o{{"x", c->grid_pos().x},
                          {"y", c->grid_pos().y},
                          {"dim", c->dimension()},
                          {"is_resource", c->is_resource()}};
            // A cell record has one of two shapes: a tile carries only its resource type, and a
            // country carries its faction, nation, population and oxidation. Writing both sets for
            // either would change the bytes.
            if (c->is_resource()) {
                o.insert("resource_type", resource_key(c->resource_type()));
            } else {
                o.insert("faction_id", faction_id(c->faction()));
                o.insert("nation_id", c->nation_id());
                o.insert("population", c->population());
                o.insert("oxidation_level", c->oxidation_level());
            }
            cells.append(o);
        }
    QJsonArray piglins;
    for (const GridManager::PiglinPlace& p : grid.collect_piglin_positions())
        piglins.append(QJsonArray{p.pos.x, p.pos.y, p.dim});
    QJsonObject relations;
    for (const auto& kv : game.diplomacy().table())
        relations.insert(QString::number(kv.first),
                         id_map(kv.second, [](Relation r) { return QJsonValue(relation_key(r)); }));
    // The bounds are asked for by dimension, not taken from the view, because the saved rectangle
    // is the overworld's even when another dimension is shown.
    const GridManager::Bounds over = *grid.bounds_for_dim(OW);
    return QJsonObject{
        {"version", SaveManager::VERSION},
        {"saved_at", saved_at},
        {"grid_width", over.width},
        {"grid_height", over.height},
        {"min_x", over.min_x},
        {"min_y", over.min_y},
        {"max_x", over.max_x},
        {"max_y", over.max_y},
        {"valid_cells", positions(land(grid, OW))},
        {"nether_valid_cells", positions(land(grid, NE))},
        {"end_valid_cells", positions(land(grid, EN))},
        {"portals", positions(grid.collect_portal_positions())},
        {"end_portals", positions(grid.collect_end_portal_positions())},
        {"piglins", piglins},
        {"cycle_number", s.w.settings().cycle_number()},
        {"nation_count", static_cast<int>(game.nations().registered_count())},
        {"next_nation_id", game.nations().next_nation_id()},
        {"nation_faction",
         id_map(registered_factions(game.nations()), [](Faction f) { return QJsonValue(faction_id(f)); })},
        {"nation_names", id_map(nation_names(game.nations()), plain)},
        {"faction_nation", id_map(game.nations().faction_nations(), plain)},
        {"relations", relations},
        {"emerald_wealth", id_map(nation_wealth(game.nations()), plain)},
        {"cells", cells},
        {"history", qt_history(s.w.services().history())},
        {"replay", qt_replay(s.w.services().replay())},
    };
}

}  // namespace

// Every value set before the save differs from what a new game starts with, so a field that was
// dropped on the way would show up as a difference. State that the file leaves out, such as the
// clock and the rain, is changed too, so that its return to the start can be seen.
TEST(SaveGame, RoundTripGivesBackTheWholeWorldAndStartsTheRestAfresh) {
    SavedWorld a;
    GameManager& gm = a.gm();
    GridManager& grid = a.grid();
    // Land of three shapes: the overworld grows into negative squares and
    // loses a corner; the nether loses a square; the end keeps its square.
    grid.expand_single_cell(-1, -1);
    ASSERT_TRUE(grid.remove_single_cell(11, 11));
    ASSERT_TRUE(grid.remove_single_cell_in_dim(NE, 0, 11));

    Country* diamond = a.w.spawn({1, 1}, Faction::Diamond);
    Country* coal = a.w.spawn({2, 1}, Faction::Coal);
    Country* copper = a.w.spawn({5, 5}, Faction::Copper);
    // The nether cell belongs to the coal nation from the overworld, so the load has to keep one
    // nation spread over two dimensions and not make a second one.
    Country* nether = gm.cells().spawn_country_in_dim(NE, {3, 3}, Faction::Coal, coal->nation_id());
    const int end_nation = gm.nations().take_nation_id();
    gm.register_nation(end_nation, Faction::EndStone);
    ASSERT_NE(gm.cells().spawn_country_in_dim(EN, {4, 4}, Faction::EndStone, end_nation), nullptr);
    ASSERT_NE(nether, nullptr);
    diamond->set_population(37.5);
    copper->set_oxidation_level(2);
    ASSERT_NE(gm.cells().spawn_resource_tile({10, 8}, ResourceType::Water), nullptr);
    ASSERT_NE(gm.cells().spawn_resource_tile({10, 10}, ResourceType::Lava), nullptr);
    a.add_structures({6, 0}, {0, 6});

    gm.diplomacy().set_relation(diamond->nation_id(), coal->nation_id(), Relation::Ally);
    gm.diplomacy().set_relation(diamond->nation_id(), copper->nation_id(), Relation::War);
    // Checks that an alliance id was really given here; otherwise the -1 expected after the load
    // would prove nothing.
    ASSERT_GE(gm.diplomacy().alliance_id(diamond->nation_id()), 0);
    gm.nations().add_wealth(coal->nation_id(), 12.25);
    // The square emoji lies outside the basic Unicode plane and takes two QChars in a QString, so
    // the name also tests the conversion to UTF-8 and back.
    gm.nations().set_name(copper->nation_id(), QStringLiteral("铜之国 🟧"));
    a.w.settings().set_cycle_number(7);
    gm.clock().set_ms(54321.0);
    a.w.services().weather().try_trigger_rain(true);
    ASSERT_TRUE(gm.services().weather().is_raining());

    ASSERT_TRUE(a.saves().save_game(3));
    EXPECT_EQ(a.w.log().lines().last(), "[存档] 已保存到槽位3");

    // A fresh start of the game with the file copied over.
    SavedWorld b(20);
    b.put(a.file(3), 3);
    b.load(3);

    EXPECT_EQ(b.w.log().lines().last(), "[存档] 已从槽位3读取存档");
    EXPECT_TRUE(b.w.log().warnings().isEmpty());
    for (int dim : {OW, NE, EN}) {
        EXPECT_EQ(land(b.grid(), dim), land(grid, dim)) << dim;
        EXPECT_EQ(b.grid().bounds_for_dim(dim), grid.bounds_for_dim(dim)) << dim;
    }
    EXPECT_EQ(b.grid().current_dimension(), OW);
    EXPECT_EQ(cells_of(b.grid()), cells_of(grid));
    // Data alone is not enough: the loaded cells must also be drawn. Oxidation level 2 has to show
    // as picture 3, and a population of 37.5 as "37", since the label cuts the fraction off where
    // rounding would give 38.
    EXPECT_EQ(b.w.feedback().last_text(Kind::Texture, b.grid().get_cell(5, 5)), "assets/factions/copper_3.png");
    EXPECT_EQ(b.w.feedback().last_text(Kind::Label, b.grid().get_cell(1, 1)), "37");

    GameManager& g2 = b.gm();
    EXPECT_EQ(registered_factions(g2.nations()), registered_factions(gm.nations()));
    EXPECT_EQ(nation_names(g2.nations()), nation_names(gm.nations()));
    EXPECT_EQ(sorted(g2.nations().faction_nations()), sorted(gm.nations().faction_nations()));
    EXPECT_EQ(sorted(g2.diplomacy().table()), sorted(gm.diplomacy().table()));
    EXPECT_EQ(nation_wealth(g2.nations()), nation_wealth(gm.nations()));
    EXPECT_EQ(g2.nations().next_nation_id(), gm.nations().next_nation_id());
    EXPECT_EQ(b.w.settings().cycle_number(), 7);

    EXPECT_EQ(b.grid().collect_portal_positions(), grid.collect_portal_positions());
    EXPECT_EQ(b.grid().collect_end_portal_positions(), grid.collect_end_portal_positions());
    EXPECT_EQ(b.grid().collect_piglin_positions(), grid.collect_piglin_positions());
    EXPECT_EQ(b.structures.portals().size(), 4u);
    EXPECT_EQ(b.structures.piglins().size(), 2u);

    // What the file does not hold starts afresh.
    EXPECT_EQ(g2.clock().ms(), 0.0);
    EXPECT_FALSE(g2.services().weather().is_raining());
    // The relation itself is saved but the alliance number is not, so after a load two nations can
    // be allies while alliance_id still answers -1.
    EXPECT_EQ(g2.diplomacy().relation(diamond->nation_id(), coal->nation_id()), Relation::Ally);
    EXPECT_EQ(g2.diplomacy().alliance_id(diamond->nation_id()), -1);
    EXPECT_TRUE(g2.diplomacy().alliance_membership().empty());
}

// The cells are spawned in mixed order on purpose: overworld, end, nether, overworld. The file has
// to group them by dimension, and inside a dimension keep the order of the grid, not sort by
// coordinates.
TEST(SaveGame, FileIsCompactSortedVersionThreeInDimensionAndGridOrder) {
    SavedWorld a(6);
    GameManager& gm = a.gm();
    a.w.spawn({2, 2}, Faction::Iron);
    gm.cells().spawn_resource_tile_in_dim(EN, {1, 1}, ResourceType::Lava);
    gm.cells().spawn_country_in_dim(NE, {0, 0}, Faction::Iron, 0);
    a.w.spawn({0, 3}, Faction::Gold);
    ASSERT_TRUE(a.saves().save_game());

    const QByteArray text = a.file();
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains(": "));
    // Keys at every level in sorted order, as the text itself shows.
    EXPECT_TRUE(
        text.startsWith("{\"cells\":[{\"dim\":0,\"faction_id\":2,\"is_resource\":false,\"nation_id\":0,"
                        "\"oxidation_level\":0,\"population\":10,\"x\":2,\"y\":2},"));
    EXPECT_TRUE(text.contains("{\"dim\":2,\"is_resource\":true,\"resource_type\":\"lava\",\"x\":1,\"y\":1}"));
    const QJsonObject o = a.json();
    const QStringList keys = o.keys();
    EXPECT_EQ(keys.size(), 26);
    // The top-level keys stand in the text in the same sorted order.
    qsizetype last = -1;
    for (const QString& k : keys) {
        // indexOf finds the first match anywhere in the text, nested objects included. A new
        // nested key that shares its name with a later top-level key could therefore break this
        // check even if the writer's order were right.
        const qsizetype at = text.indexOf("\"" + k.toUtf8() + "\":");
        EXPECT_GT(at, last) << k.toStdString();
        last = at;
    }
    EXPECT_EQ(o.value("version").toInt(), 3);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                    .match(o.value("saved_at").toString())
                    .hasMatch());
    // Three countries were spawned but only two nations exist, because the nether cell was given
    // nation 0, the iron nation.
    EXPECT_EQ(o.value("nation_count").toInt(), 2);
    EXPECT_EQ(o.value("nation_faction").toObject().value("1").toInt(), faction_id(Faction::Gold));

    std::vector<std::pair<int, int>> order;  // (dim, x)
    for (const QJsonValue& c : o.value("cells").toArray())
        order.emplace_back(c.toObject().value("dim").toInt(), c.toObject().value("x").toInt());
    // Gold, at x 0, follows iron, at x 2, because it was spawned later; the nether and end cells
    // come after both, though they were spawned before gold.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}, {1, 0}, {2, 1}}));
}

// The world is filled with values that are awkward to print, such as thirds, large numbers with a
// fraction and a name that needs escapes, because the writer must match Qt's text for each of
// them. A difference in one digit fails the test.
TEST(SaveGame, BytesAreWhatQJsonDocumentWroteAndItsFilesLoadTheSame) {
    SavedWorld a;
    GameManager& gm = a.gm();
    GridManager& grid = a.grid();
    grid.expand_single_cell(-1, 3);
    ASSERT_TRUE(grid.remove_single_cell_in_dim(EN, 2, 2));
    // Enough nations that their ids sort as text ("10" before "2").
    for (int f = 0; f < 12; ++f) a.w.spawn({f % 12, f / 12 + 1}, faction_from_id(f))->set_population(10.0 + f / 3.0);
    a.w.spawn({0, 5}, Faction::Copper)->set_oxidation_level(3);
    // 999999999.5 needs ten digits, so it shows whether the writer keeps the fraction of a large
    // number or turns to an exponent at a different point than Qt does.
    a.grid().get_cell(1, 1)->set_population(1e9 - 0.5);
    ASSERT_NE(gm.cells().spawn_country_in_dim(NE, {3, 3}, Faction::Quartz, 2), nullptr);
    ASSERT_NE(gm.cells().spawn_country_in_dim(EN, {4, 4}, Faction::EndStone, 3), nullptr);
    ASSERT_NE(gm.cells().spawn_resource_tile({10, 8}, ResourceType::Water), nullptr);
    ASSERT_NE(gm.cells().spawn_resource_tile_in_dim(NE, {10, 10}, ResourceType::Lava), nullptr);
    a.add_structures({6, 6}, {0, 8});
    // Steps of 7 around 12 join the nations in a ring, so each one gets two partners: nation 10 is
    // paired with 5 and 3, nation 2 with 9 and 7. The pair 10 and 2 is not in the ring, so the
    // alliance set below adds a relation and replaces none.
    for (int n = 0; n < 12; ++n)
        gm.diplomacy().set_relation(n, (n + 7) % 12, n % 2 ? Relation::War : Relation::Neutral);
    gm.diplomacy().set_relation(10, 2, Relation::Ally);
    gm.nations().add_wealth(2, 0.1);
    gm.nations().add_wealth(11, 1e11 + 0.25);
    // The quotes, the backslash and the tab each need an escape in JSON, while the Chinese text
    // and the emoji have to stay as plain UTF-8, as Qt writes them.
    gm.nations().set_name(10, QStringLiteral("铜之国 🟧 \"引号\" \\ \t"));
    a.w.settings().set_cycle_number(3);
    a.w.services().history().sample();
    a.w.services().replay().record();
    // One cell changes its nation between the two recordings, so that the second frame is taken of
    // a different world than the first.
    a.grid().get_cell(0, 5)->set_nation_id(2);
    a.w.services().replay().record();
    ASSERT_TRUE(a.saves().save_game());

    const QByteArray ours = a.file();
    // The time is read back from the file just written, so that the reference differs from it only
    // if the writer does.
    QJsonObject reference = qt_save_object(a, a.json().value("saved_at").toString());
    // The chronicle is the world's own record (its round trip has tests of
    // its own); here it only has to print as Qt prints it.
    ASSERT_GT(a.json().value("chronicle").toObject().value("entries").toArray().size(), 0);
    // Without this the reference would lack one key and could not match. The entry count is
    // asserted first so that an empty chronicle does not pass for a real check of its text.
    reference.insert("chronicle", a.json().value("chronicle"));
    EXPECT_EQ(ours, QJsonDocument(reference).toJson(QJsonDocument::Compact));

    // A file of the old writer, or the same document indented, loads into
    // the world it saved: saved again, it gives back the same text.
    for (const auto format : {QJsonDocument::Compact, QJsonDocument::Indented}) {
        SavedWorld b(20);
        b.put(QJsonDocument(reference).toJson(format));
        b.load();
        EXPECT_EQ(cells_of(b.grid()), cells_of(grid)) << format;
        ASSERT_TRUE(b.saves().save_game(2));
        QJsonObject again = b.json(2);
        // The second save has its own time, so the first one is put back before the texts are
        // compared. Everything else must match, which means that loading may not add entries to
        // the history, the replay or the chronicle.
        again.insert("saved_at", reference.value("saved_at"));
        EXPECT_EQ(QJsonDocument(again).toJson(QJsonDocument::Compact), ours) << format;
    }
}

// Saving with the nether in view must not mix up the two lands: the bounds in the file stay those
// of the overworld, and each list holds its own dimension's squares.
TEST(SaveGame, SavedWhileTheNetherIsViewedKeepsEachDimensionsOwnLand) {
    SavedWorld a(8);
    GridManager& grid = a.grid();
    grid.expand_single_cell(8, 0);  // overworld 0..8 x 0..7
    grid.switch_dimension(NE);
    ASSERT_TRUE(grid.remove_single_cell(7, 7));
    // The nether loses one square and gains one, so its count stays at 64 and proves little by
    // itself; the comparison of the lists after the load is what shows that the right squares were
    // kept.
    grid.expand_single_cell(-2, 3);
    ASSERT_TRUE(a.saves().save_game(2));

    const QJsonObject o = a.json(2);
    EXPECT_EQ(o.value("min_x").toInt(), 0);
    EXPECT_EQ(o.value("max_x").toInt(), 8);
    EXPECT_EQ(o.value("max_y").toInt(), 7);
    EXPECT_EQ(o.value("grid_width").toInt(), 9);
    EXPECT_EQ(o.value("grid_height").toInt(), 8);
    EXPECT_EQ(o.value("valid_cells").toArray().size(), 65);
    EXPECT_EQ(o.value("nether_valid_cells").toArray().size(), 64);

    SavedWorld b;
    b.put(a.file(2), 2);
    b.load(2);
    for (int dim : {OW, NE, EN}) EXPECT_EQ(land(b.grid(), dim), land(grid, dim)) << dim;
    b.grid().switch_dimension(NE);
    // min_x and grid_width answer for the dimension in view, hence the switch before them. The
    // nether now runs from -2 to 7, which makes 10 columns; losing the corner (7, 7) did not
    // narrow it, because other squares remain in that column.
    EXPECT_EQ(b.grid().min_x(), -2);
    EXPECT_EQ(b.grid().grid_width(), 10);
}

TEST(LoadGame, OverworldLandFromItsListOrItsBoundsRectangle) {
    struct Case {
        const char* name;
        QJsonObject file;
        int squares;
        // The values are minimum x, minimum y, maximum x, maximum y, width and height, and both
        // ends are inclusive: 0 to 9 is a width of 10.
        GridManager::Bounds bounds;
    };
    // Each missing bound is filled in by itself. With a width of 6, a height of 4 and only min_x 2
    // given, begin_load makes 0 to 5 by 0 to 3; the left edge then moves to 2, which leaves 4 by
    // 4, or 16 squares. In the malformed case no entry is a pair of numbers, so the list counts as
    // absent and x from -1 to 0 on row 0 gives 2 squares.
    const std::vector<Case> cases = {
        {"no list: the bounds rectangle",
         {{"grid_width", 10}, {"grid_height", 5}, {"min_x", 0}, {"min_y", 0}, {"max_x", 9}, {"max_y", 4}},
         50,
         {0, 0, 9, 4, 10, 5}},
        {"an emptied overworld saves an empty list and its one-square bounds",
         {{"valid_cells", QJsonArray()}, {"min_x", 0}, {"min_y", 0}, {"max_x", 0}, {"max_y", 0}},
         1,
         {0, 0, 0, 0, 1, 1}},
        {"missing minimum y and maxima come from the rectangle begin_load made",
         {{"grid_width", 6}, {"grid_height", 4}, {"min_x", 2}},
         16,
         {2, 0, 5, 3, 4, 4}},
        {"no list and no bounds: begin_load's rectangle stays",
         {{"grid_width", 3}, {"grid_height", 7}},
         21,
         {0, 0, 2, 6, 3, 7}},
        {"a list of nothing but malformed entries falls back to the bounds",
         {{"valid_cells", QJsonArray{1, "x", QJsonArray{2}}}, {"min_x", -1}, {"max_x", 0}, {"max_y", 0}},
         2,
         {-1, 0, 0, 0, 2, 1}},
        {"a list wins over the bounds",
         {{"valid_cells", QJsonArray{QJsonArray{5, -3}, QJsonArray{6, -3}}}, {"min_x", 0}},
         2,
         {5, -3, 6, -3, 2, 1}},
    };
    for (const Case& c : cases) {
        SavedWorld s;
        s.put(c.file);
        s.load();
        EXPECT_EQ(static_cast<int>(land(s.grid(), OW).size()), c.squares) << c.name;
        EXPECT_EQ(s.grid().bounds(), c.bounds) << c.name;
        EXPECT_TRUE(s.w.log().warnings().isEmpty()) << c.name;
    }
}

// An empty nether list does not mean a nether without land: it becomes the saved width times
// height from (0, 0), here 6 by 3 or 18 squares with (5, 2) as the far corner. The overworld
// square at (-4, -4) shows that this rectangle does not follow the overworld's own land.
TEST(LoadGame, EmptiedNetherComesBackAsTheSavedSizeFromTheOrigin) {
    SavedWorld s;
    s.put(QJsonObject{{"grid_width", 6},
                      {"grid_height", 3},
                      {"valid_cells", QJsonArray{QJsonArray{-4, -4}}},
                      {"nether_valid_cells", QJsonArray()},
                      {"end_valid_cells", QJsonArray{QJsonArray{9, 9}}}});
    s.load();
    EXPECT_EQ(land(s.grid(), OW), (std::vector<GridPos>{{-4, -4}}));
    EXPECT_EQ(land(s.grid(), NE).size(), 18u);
    EXPECT_TRUE(s.grid().is_valid_cell_in_dim(NE, 5, 2));
    EXPECT_EQ(land(s.grid(), EN), (std::vector<GridPos>{{9, 9}}));
}

TEST(LoadGame, AGeneratedWorldResetsToItsOwnLandAfterALoadAndOtherWorldsToTheirRectangle) {
    // A seed past what a double holds exactly: the file must keep every bit.
    const LandRecipe islands{LandKind::Islands, 48, 36, 0.45, 18'446'744'073'709'551'557ull};
    SavedWorld made;
    NewWorld& made_world = made.w.services().new_world();
    ASSERT_TRUE(made_world.begin(made.grid(), islands));
    const std::vector<GridPos> coast = land(made.grid(), OW);
    ASSERT_FALSE(coast.empty());
    // The country is placed on the first land square because the recipe decides where land lies,
    // and a fixed position might be water.
    made.w.spawn(coast.front(), Faction::Gold);
    // Land grown by hand widens the bounds; the reset forgets it.
    ASSERT_TRUE(made.grid().expand_single_cell(-2, -2));
    ASSERT_TRUE(made.saves().save_game());
    const QByteArray bytes = made.file();
    // The rebuild comes after the bytes were taken, so the file still holds the grown land, while
    // the lists below record what a reset should give in the loaded world.
    made_world.rebuild(made.grid());
    std::array<std::vector<GridPos>, 3> reset;
    for (int dim : {OW, NE, EN}) reset[static_cast<std::size_t>(dim)] = land(made.grid(), dim);

    SavedWorld loaded;
    NewWorld& loaded_world = loaded.w.services().new_world();
    // Another generated world in play before: its recipe must not linger.
    ASSERT_TRUE(loaded_world.begin(loaded.grid(), {LandKind::Ring, 20, 20, 0.5, 3}));
    loaded.put(bytes);
    loaded.load();
    EXPECT_EQ(loaded_world.current(), islands);
    loaded_world.rebuild(loaded.grid());
    for (int dim : {OW, NE, EN}) EXPECT_EQ(land(loaded.grid(), dim), reset[static_cast<std::size_t>(dim)]) << dim;
    // The square added at (-2, -2) was in the file, yet the bounds after the reset start at 0: the
    // land comes from the recipe's 48 by 36, not from the saved list or its wider bounds.
    EXPECT_EQ(loaded.grid().bounds(), (GridManager::Bounds{0, 0, 47, 35, 48, 36}));
    // Saved again, it names the same land.
    ASSERT_TRUE(loaded.saves().save_game());
    // The seed is stored as a string because a JSON number is read as a double, and the nearest
    // double to this seed is 18446744073709551616, which would name a different seed.
    EXPECT_EQ(
        loaded.json().value("land"),
        (QJsonObject{
            {"height", 36}, {"kind", "islands"}, {"seed", "18446744073709551557"}, {"share", 0.45}, {"width", 48}}));

    // A plain world's file and a picture's (the picture is not in it) name
    // no land; loaded, they reset to the rectangle of their bounds as they
    // always did.
    LandMask picture(2, 2);
    picture.set(0, 0, true);
    for (const LandRecipe& other :
         {LandRecipe{LandKind::Plain, 9, 7, 0.6, 5}, LandRecipe{LandKind::Picture, 9, 7, 0.6, 5}}) {
        SavedWorld s;
        ASSERT_TRUE(s.w.services().new_world().begin(s.grid(), other, &picture));
        ASSERT_TRUE(s.saves().save_game());
        EXPECT_FALSE(s.json().contains("land"));
        loaded.put(s.file());
        loaded.load();
        // The first pass loads over a world that still holds the islands recipe, so a file without
        // a land entry has to clear the recipe and not just leave it alone.
        EXPECT_FALSE(loaded_world.current());
        // The bounds are copied before the rebuild, since they are what the rebuild has to fill.
        // Comparing against width times height shows that no square inside the rectangle stays
        // empty.
        const GridManager::Bounds box = loaded.grid().bounds();
        loaded_world.rebuild(loaded.grid());
        EXPECT_EQ(land(loaded.grid(), OW).size(), std::size_t(box.width * box.height));
    }
}

// Feeds the loader a small file written by hand, with missing keys and invalid cells, to fix what
// each absent value turns into. These defaults are part of the file format: changing one would
// alter how existing saves load.
TEST(LoadGame, IntegerKeysDefaultsAndTwoElementPiglins) {
    SavedWorld s;
    // Six entries give four cells. The one at (99, 99) has no land under it, and the second one at
    // (3, 4) comes too late, so the first entry for a square wins.
    const QJsonArray cells{
        QJsonObject{{"x", 3}, {"y", 4}, {"faction_id", 3}, {"nation_id", 1}, {"population", 22.9}},
        // Every key missing: a diamond cell of nation 0 on (0, 0), population 10.
        QJsonObject{},
        QJsonObject{{"x", 5}, {"y", 5}, {"dim", 1}, {"nation_id", 1}, {"faction_id", 3}},
        QJsonObject{{"x", 6}, {"y", 6}, {"is_resource", true}},
        // On void and on a taken square: dropped without a word.
        QJsonObject{{"x", 99}, {"y", 99}},
        QJsonObject{{"x", 3}, {"y", 4}, {"faction_id", 5}},
    };
    s.put(QJsonObject{{"nation_faction", QJsonObject{{"0", 0}, {"1", 3}}},
                      {"nation_names", QJsonObject{{"0", "甲"}, {"1", "乙国"}}},
                      {"faction_nation", QJsonObject{{"0", 0}, {"3", 1}}},
                      {"relations", QJsonObject{{"0", QJsonObject{{"1", "war"}}}, {"1", QJsonObject{{"0", "war"}}}}},
                      {"emerald_wealth", QJsonObject{{"1", 2.5}}},
                      {"next_nation_id", 2},
                      {"cells", cells},
                      {"piglins", QJsonArray{QJsonArray{3, 4}, QJsonArray{5, 5, 1}}}});
    s.load();
    GameManager& gm = s.gm();
    EXPECT_EQ(gm.nations().faction_of(1), Faction::Gold);
    EXPECT_EQ(gm.get_nation_display_name(0), "甲");
    EXPECT_EQ(gm.nations().nation_of_faction(Faction::Gold), 1);
    EXPECT_EQ(gm.diplomacy().relation(0, 1), Relation::War);
    EXPECT_EQ(gm.nations().wealth(1), 2.5);
    EXPECT_EQ(gm.nations().next_nation_id(), 2);
    // The file has no cycle_number, so the count starts at 1, not 0.
    EXPECT_EQ(s.w.settings().cycle_number(), 1);

    Country* gold = s.grid().get_cell(3, 4);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->population(), 22.9);
    EXPECT_EQ(gold->faction(), Faction::Gold);
    Country* plain = s.grid().get_cell(0, 0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::make_tuple(plain->faction(), plain->nation_id(), plain->population(), plain->oxidation_level()),
              std::make_tuple(Faction::Diamond, 0, 10.0, 0));
    EXPECT_NE(s.grid().get_cell_in_dim(NE, 5, 5), nullptr);
    Country* tile = s.grid().get_cell(6, 6);
    ASSERT_NE(tile, nullptr);
    // A tile without a resource_type becomes water.
    EXPECT_EQ(tile->resource_type(), ResourceType::Water);
    EXPECT_EQ(s.w.root().size(), 4u);

    // A piglin entry of two numbers is placed in the overworld; a third number names the
    // dimension, as for the one at (5, 5) in the nether.
    EXPECT_NE(s.grid().get_piglin_in_dim(OW, 3, 4), nullptr);
    EXPECT_NE(s.grid().get_piglin_in_dim(NE, 5, 5), nullptr);
    EXPECT_EQ(s.grid().current_dimension(), OW);
    EXPECT_TRUE(s.w.log().warnings().isEmpty());
}

TEST(LoadGame, EveryDimensionSwitchIsAnnouncedAndTheOverworldEndsInView) {
    SavedWorld s;
    std::vector<int> switches;
    QObject::connect(&s.grid(), &GridManager::dimension_changed, [&](int d) { switches.push_back(d); });
    s.put(QJsonObject{{"nether_valid_cells", QJsonArray{QJsonArray{0, 0}, QJsonArray{1, 0}}},
                      {"cells", QJsonArray{QJsonObject{{"dim", 1}}, QJsonObject{{"dim", 1}, {"x", 1}},
                                           QJsonObject{{"dim", 2}}, QJsonObject{{"dim", 0}}}},
                      {"piglins", QJsonArray{QJsonArray{0, 0, 2}}}});
    s.load();
    // The nether's land list accounts for the first visit and return. The cells then go to the
    // nether, where the second one needs no new switch, on to the end and back to the overworld.
    // The piglin takes the view to the end once more, and the load finishes in the overworld.
    EXPECT_EQ(switches, (std::vector<int>{NE, OW, NE, EN, OW, EN, OW}));
}

// A load must put back what was saved, even where the same tiles would react if placed during
// play. If the reactions ran while loading, a cell could vanish and the result would depend on the
// order of the entries.
TEST(LoadGame, ResourceTilesComeBackWithoutReactingToTheirNeighbours) {
    SavedWorld a;
    a.w.spawn({5, 4}, Faction::SoulSand);
    ASSERT_NE(a.gm().cells().spawn_resource_tile({4, 5}, ResourceType::Water), nullptr);
    a.w.spawn({5, 6}, Faction::Coal);
    // Lava beside soul sand and beside water, as a world can come to hold
    // when the neighbours arrive after the lava.
    ASSERT_TRUE(a.saves().save_game());
    QJsonObject o = a.json();
    QJsonArray cells = o.value("cells").toArray();
    // The lava is added to the JSON by hand because spawning it next to these neighbours could set
    // off the reaction. It comes last, so that its neighbours are already in place when the loader
    // reaches it.
    cells.append(QJsonObject{{"x", 5}, {"y", 5}, {"is_resource", true}, {"resource_type", "lava"}});
    o.insert("cells", cells);

    SavedWorld b;
    b.put(o);
    b.load();
    EXPECT_EQ(b.w.root().size(), 4u);
    Country* lava = b.grid().get_cell(5, 5);
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->resource_type(), ResourceType::Lava);
    EXPECT_NE(b.grid().get_cell(5, 4), nullptr);
    EXPECT_TRUE(b.w.log().lines_starting("[反应]").isEmpty());
}

// Checks the folder listing as well as the content, since a save that left a second file behind
// would still give the right summary.
TEST(SaveSlots, SavingTwiceReplacesAndLeavesNoTemporaryFile) {
    SavedWorld s;
    s.w.settings().set_cycle_number(2);
    ASSERT_TRUE(s.saves().save_game());
    s.w.settings().set_cycle_number(5);
    ASSERT_TRUE(s.saves().save_game());
    EXPECT_EQ(s.saves().get_slot_summary(1)->cycle_number, 5);
    EXPECT_EQ(s.data().list("saves"), QStringList{"slot_1.json"});
    EXPECT_TRUE(s.saves().has_save(1));
    EXPECT_FALSE(s.saves().has_save(2));
}

// Deleting a slot that holds nothing, or a number that is no slot, does nothing and logs nothing;
// only a real deletion writes a line.
TEST(SaveSlots, DeletingRemovesTheFileAndAnEmptySlotSaysNothing) {
    SavedWorld s;
    s.saves().delete_save(3);
    s.saves().delete_save(-1);
    EXPECT_TRUE(s.w.log().lines().isEmpty());
    EXPECT_TRUE(s.w.log().warnings().isEmpty());

    ASSERT_TRUE(s.saves().save_game(3));
    s.saves().delete_save(3);
    EXPECT_FALSE(s.saves().has_save(3));
    EXPECT_EQ(s.w.log().lines().last(), "[存档] 已删除槽位3");
}

TEST(SaveSlots, SummaryReadsTheFileWithItsOwnDefaults) {
    SavedWorld s;
    EXPECT_EQ(s.saves().get_slot_summary(1), std::nullopt);
    s.put(QJsonObject{});
    // The fields are the time of saving, cycle number, width, height and nation count. A missing
    // file gives no summary at all, whereas an empty object gives this one, so the caller can tell
    // the two cases apart.
    EXPECT_EQ(s.saves().get_slot_summary(1), (SlotSummary{"?", 1, 20, 20, 0}));

    s.w.settings().set_cycle_number(4);
    s.w.place({1, 1}, Faction::Lapis);
    s.w.place({3, 3}, Faction::Gold);
    ASSERT_TRUE(s.saves().save_game(5));
    const SlotSummary got = *s.saves().get_slot_summary(5);
    EXPECT_EQ(got.saved_at, s.json(5).value("saved_at").toString());
    EXPECT_EQ(std::make_tuple(got.cycle_number, got.grid_width, got.grid_height, got.nation_count),
              std::make_tuple(4, 12, 12, 2));
}

// The same whether the file is read at once or only checked until the load.
TEST(SaveSlots, BeginLoadSizesTheGridAndTheSlotIsRestoredOnce) {
    // One saved cell is enough here: the test follows the pending slot number and the grid through
    // refused, accepted and repeated loads.
    SavedWorld a;
    a.w.spawn({1, 1}, Faction::Iron);
    ASSERT_TRUE(a.saves().save_game(4));

    for (const SaveManager::ReadWhole when : {SaveManager::ReadWhole::Now, SaveManager::ReadWhole::AtTheLoad}) {
        SCOPED_TRACE(when == SaveManager::ReadWhole::Now ? "read now" : "read at the load");
        SavedWorld b(30);
        b.put(a.file(4), 4);
        // Slot 3 holds JSON that breaks off and slot 2 holds nothing. Both must be refused by
        // begin_load, even when the full reading is put off, because by the time of the load the
        // old grid has already been replaced.
        b.put("{\"grid_width\":12,", 3);
        // Viewing the end first makes a refused load visible: the view has to stay there, while an
        // accepted one moves it to the overworld.
        b.grid().switch_dimension(EN);
        for (const int slot : {2, 3}) {
            EXPECT_FALSE(b.saves().begin_load(slot, when));
            EXPECT_EQ(b.saves().pending_load_slot(), -1);
            EXPECT_EQ(b.grid().current_dimension(), EN);
        }

        ASSERT_TRUE(b.saves().begin_load(4, when));
        EXPECT_EQ(b.saves().pending_load_slot(), 4);
        EXPECT_EQ(b.grid().current_dimension(), OW);
        EXPECT_EQ(b.grid().bounds(), (GridManager::Bounds{0, 0, 11, 11, 12, 12}));
        // The other dimensions are sized by begin_load as well, so the nether already has 12 times
        // 12 squares before any cell is restored.
        EXPECT_EQ(land(b.grid(), NE).size(), 144u);

        ASSERT_TRUE(b.saves().load_pending());
        EXPECT_EQ(b.saves().pending_load_slot(), -1);
        EXPECT_EQ(b.w.root().size(), 1u);
        // Only the sizes are compared, because the two texts carry different times of saving; the
        // time has a fixed width and so does not affect the length.
        EXPECT_EQ(b.w.services().save_manager().build_save_bytes().size(), a.saves().build_save_bytes().size());
        b.w.log().clear();
        // A pending slot is used up by the load. A second call returns false without a log line,
        // so a caller may ask even when no load is waiting.
        EXPECT_FALSE(b.saves().load_pending());
        EXPECT_TRUE(b.w.log().lines().isEmpty());
    }
}

// begin_load reads the file once and the load takes that reading, but only
// while the file is still the one read: one written or removed in between
// is read again (and its absence warned about), as if nothing were kept.
TEST(SaveSlots, TheLoadReadsTheFileAgainWhenItChangedAfterBeginLoad) {
    // The two files differ by one cell, so the number of loaded cells tells which of them was
    // read: one for the first, two for the second.
    SavedWorld a;
    a.w.spawn({1, 1}, Faction::Iron);
    ASSERT_TRUE(a.saves().save_game(1));
    const QByteArray one = a.file(1);
    a.w.spawn({5, 5}, Faction::Gold);
    ASSERT_TRUE(a.saves().save_game(2));
    const QByteArray two = a.file(2);

    SavedWorld b;
    b.put(one);
    ASSERT_TRUE(b.saves().begin_load(1));
    ASSERT_TRUE(b.saves().load_pending());
    EXPECT_EQ(b.w.root().size(), 1u);

    SavedWorld c;
    c.put(one);
    ASSERT_TRUE(c.saves().begin_load(1));
    c.put(two);
    ASSERT_TRUE(c.saves().load_pending());
    EXPECT_EQ(c.w.root().size(), 2u);

    SavedWorld d;
    d.put(one);
    ASSERT_TRUE(d.saves().begin_load(1));
    ASSERT_TRUE(d.data().remove(SaveManager::slot_path(1)));
    // load_pending reports true although the file is gone: a slot was pending and has been dealt
    // with. The lost file shows up as a warning and an empty world, so the return value does not
    // tell whether cells were restored.
    ASSERT_TRUE(d.saves().load_pending());
    EXPECT_EQ(d.w.root().size(), 0u);
    EXPECT_EQ(d.w.log().warnings(), QStringList{QStringLiteral("读档失败,存档文件打不开")});
}

// Without a container there is nothing to hold portals and piglins, so they are skipped, but the
// cells still load and the usual line is logged.
TEST(SaveSlots, NoStructuresContainerLeavesPortalsAndPiglinsOut) {
    SavedWorld a;
    a.w.spawn({1, 1}, Faction::Iron);
    ASSERT_EQ(a.grid().spawn_portal_pair({6, 6}, &a.structures).size(), 2u);
    ASSERT_NE(a.grid().spawn_piglin({1, 1}, &a.structures), nullptr);
    ASSERT_TRUE(a.saves().save_game());

    SavedWorld b;
    b.gm().cells().set_structures_root(nullptr);
    b.put(a.file());
    b.load();
    EXPECT_EQ(b.structures.size(), 0u);
    EXPECT_TRUE(b.grid().collect_portal_positions().empty());
    EXPECT_NE(b.grid().get_cell(1, 1), nullptr);
    EXPECT_EQ(b.w.log().lines().last(), "[存档] 已从槽位1读取存档");
}

// Two ways to make the write fail without touching permissions, which would not stop a test run as
// root. In both, save_game has to return false, give a warning and leave the obstacle in place.
TEST(SaveSlots, WriteFailuresWarnAndKeepWhatWasThere) {
    // A folder where the slot file should be cannot be replaced.
    SavedWorld s;
    ASSERT_TRUE(s.data().make_dir("saves/slot_2.json"));
    EXPECT_FALSE(s.saves().save_game(2));
    ASSERT_EQ(s.w.log().warnings().size(), 1);
    EXPECT_TRUE(s.w.log().warnings()[0].startsWith("存档写入失败: "));
    EXPECT_TRUE(s.w.log().lines_starting("[存档]").isEmpty());

    // A file where the folder should be: both steps warn, nothing is written.
    SavedWorld t;
    ASSERT_TRUE(t.data().write("saves", "not a folder"));
    t.w.log().clear();
    EXPECT_FALSE(t.saves().save_game(1));
    ASSERT_FALSE(t.w.log().warnings().isEmpty());
    EXPECT_TRUE(t.w.log().warnings().last().startsWith("存档写入失败: "));
    EXPECT_EQ(t.data().read("saves", 100).value_or(""), "not a folder");

    EXPECT_FALSE(t.saves().save_game(0));
    EXPECT_FALSE(t.saves().save_game(6));
}

TEST(SaveSlots, AWriteThatRunsOutOfRoomLeavesThePreviousSaveWhole) {
    SavedWorld s;
    ASSERT_TRUE(s.saves().save_game());
    const QByteArray before = s.file();
    // Adds 120 countries, which makes the new text much longer than the old save plus the 64 bytes
    // allowed below, so the write is bound to hit the limit.
    for (int x = 0; x < 12; ++x)
        for (int y = 2; y < 12; ++y) s.w.spawn({x, y}, Faction::Iron, 0);

    // The disk fills up a little past the size of the old save.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write returns an error, as it would on a full disk.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit keeps its value, because an ordinary process
    // could not raise it again and the limit could not be put back.
    const rlimit small{static_cast<rlim_t>(before.size() + 64), old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored, since both
    // apply to the whole process and a failed check here could affect the tests that follow.
    const bool saved = s.saves().save_game();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(s.file(), before);
    EXPECT_EQ(s.data().list("saves"), QStringList{"slot_1.json"});
    ASSERT_EQ(s.w.log().warnings().size(), 1);
    EXPECT_TRUE(s.w.log().warnings()[0].startsWith("存档写入失败: "));
}

namespace {

// The same text with the moment of saving taken out.
QByteArray without_saved_at(QByteArray bytes) {
    // The searched text is 12 characters long, so at + 12 is the first character of the value, and
    // the search from there finds the closing quote. This needs compact JSON with no space after
    // the colon; if the key is not found, the bytes come back unchanged.
    const qsizetype at = bytes.indexOf("\"saved_at\":\"");
    if (at >= 0) bytes.remove(at, bytes.indexOf('"', at + 12) + 1 - at);
    return bytes;
}

}  // namespace

TEST(SaveGame, AFullSixHundredSquareWorldComesBackWhole) {
    // Far beyond what the first limits let back in: over three times the
    // file size, the brackets and one dimension's land they allowed.
    constexpr int SIDE = 600;
    // The bytes outlive the inner block, but the first world does not: it is freed before the
    // second is built, so that two worlds of this size are not in memory together.
    QByteArray saved;
    std::size_t a_structures = 0;
    {
        SavedWorld a(SIDE);
        GameManager& gm = a.gm();
        // Each nation gets the same number as its faction, and the next free id is then set to 17
        // by hand, because ids given directly do not come from take_nation_id.
        for (int n = 0; n < 17; ++n) gm.register_nation(n, faction_from_id(n));
        gm.nations().set_next_nation_id(17);
        // Every square a cell but where the portals go.
        const auto portal_room = [](int x, int y) { return x >= 20 && x < 45 && y >= 20 && y < 45; };
        for (int x = 0; x < SIDE; ++x)
            for (int y = 0; y < SIDE; ++y) {
                if (portal_room(x, y)) continue;
                // Whole-number division makes patches of 37 by 41 squares with one nation each,
                // and the remainder keeps the number within the 17 registered nations.
                Country* c =
                    gm.cells().spawn_country({x, y}, faction_from_id((x / 37 + y / 41) % 17), (x / 37 + y / 41) % 17);
                ASSERT_NE(c, nullptr);
                c->set_population(10.0 + (x * SIDE + y) / 7.0);
                c->set_oxidation_level((x + y) % 4);
            }
        // The nether and the end keep their whole land; play brings cells
        // and tiles there too.
        for (int dim : {NE, EN})
            for (int x = 0; x < SIDE; ++x) {
                // Row 3 also puts a country on (3, 3), where add_structures later places its
                // nether piglin.
                ASSERT_NE(gm.cells().spawn_country_in_dim(dim, {x, 3}, Faction::Gold, faction_id(Faction::Gold)),
                          nullptr);
                ASSERT_NE(gm.cells().spawn_resource_tile_in_dim(dim, {x, 300},
                                                                dim == NE ? ResourceType::Lava : ResourceType::Water),
                          nullptr);
            }
        gm.diplomacy().set_relation(0, 1, Relation::War);
        gm.diplomacy().set_relation(2, 3, Relation::Ally);
        a.add_structures({20, 20}, {40, 40});
        a_structures = a.structures.size();
        ASSERT_TRUE(a.saves().save_game(2));
        EXPECT_TRUE(a.w.log().warnings().isEmpty());
        saved = a.file(2);
    }
    EXPECT_GT(saved.size(), 3 * 16 * 1024 * 1024);

    SavedWorld b;
    b.put(saved, 2);
    b.w.log().clear();
    b.load(2);
    EXPECT_TRUE(b.w.log().warnings().isEmpty());
    // 360000 squares less the 625 of the portal field, plus 600 countries and 600 tiles in each of
    // the other two dimensions, gives 361775 cells.
    EXPECT_EQ(b.w.root().size(), std::size_t(SIDE * SIDE - 25 * 25 + 4 * SIDE));
    EXPECT_EQ(b.structures.size(), a_structures);
    for (int dim = 0; dim < GridManager::DIM_COUNT; ++dim)
        EXPECT_EQ(b.grid().get_valid_cells_for_dim(dim).size(), std::size_t(SIDE * SIDE)) << dim;
    // Written again, the loaded world is the saved one to the byte.
    const QByteArray again = without_saved_at(b.saves().build_save_bytes());
    const QByteArray first = without_saved_at(saved);
    // Compared whole but told briefly: the text runs to tens of megabytes.
    const auto differ = std::mismatch(first.begin(), first.end(), again.begin(), again.end());
    EXPECT_TRUE(again == first) << "they part at byte " << (differ.first - first.begin()) << ": "
                                << first.mid(differ.first - first.begin(), 80).toStdString();
}

// The limits are checked before anything is written: a file that the loader would turn away must
// not replace one it can read. Each case goes one past a single limit.
TEST(SaveSlots, AWorldBeyondWhatCanBeReadBackIsRefusedAndTheSlotKept) {
    const struct {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*grow)(SavedWorld&);
    } cases[] = {
        {"land",
         [](SavedWorld& s) {
             // Grown in the end, which the grass tool reaches like the overworld.
             std::vector<GridPos> strip;
             // The loop includes the limit itself, which makes one square too many. The squares
             // are laid in rows of 2000, so i = 2000 starts the next row at (0, 21). Some of them
             // may lie on existing land, but the strip has enough distinct squares by itself.
             for (int i = 0; i <= SaveManager::MAX_LAND_PER_DIM; ++i) strip.emplace_back(i % 2000, 20 + i / 2000);
             s.grid().expand_cells_in_dim(EN, strip);
         }},
        {"piglins",
         [](SavedWorld& s) {
             for (int i = 0; i <= SaveManager::MAX_PIGLINS; ++i)
                 ASSERT_NE(s.grid().spawn_piglin({i % 140, i / 140}, &s.structures, true), nullptr);
         }},
        {"relations",
         [](SavedWorld& s) {
             // Runs from 1 to one past the limit, giving nation 0 that many partners. The partners
             // need not be registered nations for the table to grow.
             for (int b = 1; b <= SaveManager::MAX_NATION_ENTRIES + 1; ++b)
                 s.gm().diplomacy().restore_relation(0, b, Relation::Neutral);
         }},
    };
    for (const auto& c : cases) {
        SavedWorld s(140);
        s.w.spawn({1, 1}, Faction::Iron);
        ASSERT_TRUE(s.saves().save_game(3)) << c.name;
        // The good save made first is the one that must survive; its bytes are compared after the
        // refusal.
        const QByteArray before = s.file(3);
        c.grow(s);
        s.w.log().clear();
        EXPECT_FALSE(s.saves().save_game(3)) << c.name;
        ASSERT_EQ(s.w.log().warnings().size(), 1) << c.name;
        EXPECT_TRUE(s.w.log().warnings()[0].startsWith("存档失败,世界超出了存档能读回的大小(")) << c.name;
        EXPECT_TRUE(s.w.log().lines_starting("[存档]").isEmpty()) << c.name;
        EXPECT_EQ(s.file(3), before) << c.name;
        EXPECT_EQ(s.data().list("saves"), QStringList{"slot_3.json"}) << c.name;
    }
}

TEST(SaveSlots, LeftoverTemporariesAreTidiedBeforeASave) {
    SavedWorld s;
    ASSERT_TRUE(s.saves().save_game(2));
    const QByteArray slot = s.file(2);
    // What a save killed mid-write leaves, beside names that are not ours.
    for (const char* name : {"slot_1.json.aB3xYz", "slot_2.json.000000", "slot_5.json.ZZZZZZ", "slot_2.json.bak",
                             "slot_6.json.aB3xYz", "slot_1.json.aB3xYz7", "notes.txt"})
        ASSERT_TRUE(s.data().write(QStringLiteral("saves/") + name, "left"));
    // Saving to slot 4 also clears what was left by slots 1, 2 and 5, so the tidying covers every
    // slot and not just the one being written.
    ASSERT_TRUE(s.saves().save_game(4));
    // A leftover is recognised by a slot number from 1 to 5 and a suffix of exactly six
    // characters. So slot_6 stays, as do the suffix of seven characters and the three-letter .bak;
    // a looser match could delete a player's own copies.
    EXPECT_EQ(s.data().list("saves"), (QStringList{"notes.txt", "slot_1.json.aB3xYz7", "slot_2.json", "slot_2.json.bak",
                                                   "slot_4.json", "slot_6.json.aB3xYz"}));
    EXPECT_EQ(s.file(2), slot);
}
