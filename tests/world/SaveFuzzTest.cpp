/*
 * Damages one good save in 400 seeded ways and feeds each result to a new world. base_save fills
 * the file with countries, portals, relations, history and replay, so that the damage has many
 * parts to hit. Mutator then alters either the raw bytes, which often breaks the JSON, or the
 * parsed values, which keeps it well-formed and gets past the parser. Whatever comes out, summary,
 * begin_load and load must agree on it, and the world must still run, save and read back.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <random>
#include <vector>

#include "support/WorldFixture.h"
#include "world/HistoryRecorder.h"
#include "world/ReplayRecorder.h"
#include "world/SaveManager.h"
#include "world/StructuresRoot.h"

// Random damage to a good save, in its bytes and in its values: every
// version must be answered (loaded, or refused with a warning), leave a
// world that runs on and saves again, and never bring the game down.

namespace {

constexpr int kIterations = 400;
// Fixed, so that a failing iteration comes back on the next run with the same standard library.
// The iterations draw from one generator, so a single one cannot be repeated without those before
// it.
constexpr std::uint64_t kSeed = 0x5a5e'f11e;

// w must stay declared before structures: the latter is built from w.game() and, as members are
// destroyed in reverse order, goes away while that game still exists.
struct Slots {
    Slots() : structures(w.game()) { w.game().cells().set_structures_root(&structures); }
    SaveManager& saves() { return w.services().save_manager(); }
    const UserData& data() { return w.services().user_data(); }

    WorldFixture w{10};
    StructuresRoot structures;
};

QByteArray base_save() {
    Slots s;
    GameManager& gm = s.w.game();
    GridManager& grid = s.w.grid();
    s.w.spawn({1, 1}, Faction::Copper)->set_oxidation_level(2);
    s.w.spawn({2, 1}, Faction::SoulSand);
    s.w.spawn({1, 2}, Faction::Emerald);
    gm.cells().spawn_country_in_dim(GridManager::DIM_NETHER, {2, 2}, Faction::Copper, 0);
    gm.cells().spawn_country_in_dim(GridManager::DIM_END, {3, 3}, Faction::SoulSand, 1);
    gm.cells().spawn_resource_tile({8, 8}, ResourceType::Water);
    gm.cells().spawn_resource_tile({8, 6}, ResourceType::Lava);
    grid.spawn_portal_pair({5, 0}, &s.structures);
    grid.spawn_end_portal_pair({0, 5}, &s.structures);
    grid.spawn_piglin({1, 1}, &s.structures);
    gm.diplomacy().set_relation(0, 1, Relation::War);
    gm.diplomacy().set_relation(0, 2, Relation::Ally);
    gm.nations().add_wealth(2, 7.5);
    // A square that changed hands, for the chronicle's part of the file.
    gm.peace().cede_land(1, 0, 1);
    grid.expand_single_cell(-1, 4);
    s.w.services().history().sample();
    s.w.services().replay().record();
    // The clock moves between the two history samples so that they lie 8 seconds apart. The
    // country spawned after it gives the second replay record something that differs from the
    // first.
    gm.clock().set_ms(8000.0);
    s.w.services().history().sample();
    s.w.spawn({3, 1}, Faction::Coal);
    s.w.services().replay().record();
    EXPECT_TRUE(s.saves().save_game());
    // A failed read becomes an empty array, which the first ASSERT of the test catches before any
    // damage is done.
    return s.data().read(SaveManager::slot_path(1), 1 << 20).value_or(QByteArray());
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    // Gives 0 to n - 1, and 0 for an empty range, since the distribution must not be given an
    // upper bound below its lower one.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool coin() { return below(2) == 0; }

    // Applies one of five kinds of damage. An empty array has no byte to index, so it becomes a
    // lone brace first; that happens when an earlier round cut at position 0.
    void mutate_bytes(QByteArray& b) {
        if (b.isEmpty()) {
            b = "{";
            return;
        }
        static const char kSignificant[] = "{}[],:\"0123456789-.eE tfnul\\";
        const int at = below(int(b.size()));
        switch (below(5)) {
            case 0:
                for (int i = below(8) + 1; i > 0; --i) b[below(int(b.size()))] ^= char(1 << below(8));
                break;
            case 1:
                // sizeof counts the closing zero of the string, so one is taken off to keep it out
                // of the choice.
                b[at] = kSignificant[below(int(sizeof(kSignificant)) - 1)];
                break;
            case 2:
                b.remove(at, below(64) + 1);
                break;
            case 3:
                // Copies up to 256 bytes from one place to another, which can repeat keys, commas
                // or half a record. mid stops at the end of the array, so the piece may be
                // shorter.
                b.insert(at, b.mid(below(int(b.size())), below(256) + 1));
                break;
            default:
                b.truncate(at);
                break;
        }
    }

    QJsonValue random_value(int depth = 0) {
        static const double kNumbers[] = {
            0,          -1,           1,           3,   17,      0.5,      -0.5, 1e9,    1e300, -1e300, 1e-300,
            2147483647, -2147483648., 4294967296., 3.0, 1000001, -1000001, 4096, 262145, 99};
        // Past depth 3 only the first five cases remain, and those are plain values. This ends the
        // nesting: a list at depth 3 can still hold items, but they cannot be containers.
        switch (below(depth > 3 ? 5 : 8)) {
            case 0:
                return kNumbers[below(int(std::size(kNumbers)))];
            case 1: {
                static const char* kTexts[] = {"", "war", "ally", "neutral", "lava", "water", "0", "-3", "1e5", "蓝"};
                return coin() ? QJsonValue(QString(kTexts[below(int(std::size(kTexts)))]))
                              : QJsonValue(QString(below(600), QChar(u'国')));
            }
            case 2:
                return coin();
            case 3:
                return QJsonValue();
            case 4:
                return kNumbers[below(int(std::size(kNumbers)))] * (coin() ? 1 : -1);
            case 5: {
                QJsonArray a;
                for (int i = below(4); i > 0; --i) a.append(random_value(depth + 1));
                return a;
            }
            case 6: {
                QJsonObject o;
                static const char* kKeys[] = {"x",          "y", "dim", "0", "1", "-1",      "is_resource", "nation_id",
                                              "faction_id", "k", "t",   "n", "o", "entries", "squares"};
                for (int i = below(4); i > 0; --i)
                    o.insert(kKeys[below(int(std::size(kKeys)))], random_value(depth + 1));
                return o;
            }
            default: {
                QJsonArray many;
                const int n = below(2000);
                // A long list of triples shaped like the piglins' entries, with coordinates from
                // -20 to 19, partly outside the 10 x 10 world, and a third number from 0 to 3.
                for (int i = 0; i < n; ++i) many.append(QJsonArray{below(40) - 20, below(40) - 20, below(4)});
                return many;
            }
        }
    }

    // Replaces, removes or multiplies one value somewhere in the tree.
    QJsonValue mutate_value(const QJsonValue& v, int depth = 0) {
        // Each level below the root has one chance in three of ending the descent, so whole
        // branches get replaced as well as leaves. The root is exempt, or a third of the rounds
        // would throw away the entire save.
        const bool stop = depth > 0 && below(3) == 0;
        if (v.isObject() && !v.toObject().isEmpty() && !stop) {
            QJsonObject o = v.toObject();
            const QStringList keys = o.keys();
            const QString key = keys[below(int(keys.size()))];
            if (below(6) == 0) {
                o.remove(key);
            } else {
                o.insert(key, mutate_value(o.value(key), depth + 1));
            }
            return o;
        }
        if (v.isArray() && !v.toArray().isEmpty() && !stop) {
            QJsonArray a = v.toArray();
            const int i = below(int(a.size()));
            switch (below(4)) {
                case 0:
                    a.removeAt(i);
                    break;
                case 1:
                    // Adds 1 to 50 copies of one entry. They go to the end, so index i keeps
                    // pointing at the same entry.
                    for (int k = below(50) + 1; k > 0; --k) a.append(a.at(i));
                    break;
                default:
                    a.replace(i, mutate_value(a.at(i), depth + 1));
                    break;
            }
            return a;
        }
        // Reached by plain values, empty containers and stopped descents. Depth starts at 0 again,
        // so even a deep leaf may be replaced by a nested value.
        return random_value();
    }

private:
    std::mt19937_64 rng_;
};

}  // namespace

TEST(SaveFuzz, DamagedSavesNeverBringTheGameDown) {
    const QByteArray base = base_save();
    const QJsonObject base_object = QJsonDocument::fromJson(base).object();
    ASSERT_FALSE(base_object.isEmpty());
    Mutator m(kSeed);

    int loaded = 0;
    for (int i = 0; i < kIterations; ++i) {
        SCOPED_TRACE(testing::Message() << "iteration " << i);
        QByteArray bytes;
        if (m.coin()) {
            bytes = base;
            for (int k = m.below(3) + 1; k > 0; --k) m.mutate_bytes(bytes);
        } else {
            QJsonValue v = base_object;
            for (int k = m.below(4) + 1; k > 0; --k) v = m.mutate_value(v);
            // toObject turns anything that is no object into an empty one, so this branch writes a
            // well-formed object each time.
            bytes = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        }

        Slots s;
        ASSERT_TRUE(s.data().write(SaveManager::slot_path(1), bytes));
        const bool readable = s.saves().get_slot_summary(1).has_value();
        ASSERT_EQ(s.saves().begin_load(1), readable);
        s.w.log().clear();
        if (readable) {
            ASSERT_TRUE(s.saves().load_pending());
            // The warnings a readable file may bring: its history or its replay refused.
            const QStringList warnings = s.w.log().warnings();
            ASSERT_LE(warnings.size(), 2) << warnings.join('\n').toStdString();
            for (const QString& warning : warnings)
                ASSERT_TRUE(warning.startsWith(QStringLiteral("读档: 存档里的历史记录不对")) ||
                            warning.startsWith(QStringLiteral("读档: 存档里的回放不对")))
                    << warning.toStdString();
            ++loaded;
        } else {
            // Loads without the check that begin_load just failed; the refusal must then come from
            // the load itself, with exactly one warning.
            s.saves().load_into_game(1);
            ASSERT_EQ(s.w.log().warnings().size(), 1);
        }
        // The world that came out runs, and saves and reads back again.
        // Coarse frames: every cell and piglin timer still fires in order.
        s.w.engine().run_for(2.4, 0.2);
        // Slot 2, so that the file read back is the new one and not the damaged one in slot 1.
        ASSERT_TRUE(s.saves().save_game(2));
        ASSERT_TRUE(s.saves().get_slot_summary(2).has_value());
    }
    // Both kinds of answer were exercised.
    EXPECT_GT(loaded, kIterations / 4);
    EXPECT_LT(loaded, kIterations);
}
