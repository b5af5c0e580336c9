/*
 * Turns a land recipe into a laid grid and remembers it, so that a reset can lay the same land and
 * a save can name it. A start clamps the recipe, fits a picture if there is one, lays the land,
 * and only then may leave a quick start pending, which a separate call runs once. The recipe and
 * the fitted picture belong together, as picture land cannot be laid again without its mask.
 * Loading lays no land; it only sets or clears the recipe.
 */
#include "world/NewWorld.h"

#include <QCoreApplication>

#include "engine/JsonValue.h"
#include "world/GridManager.h"
#include "world/SaveFieldRead.h"
#include "world/SaveSections.h"

namespace {

// The recipe of a generated world, whole or not at all: a reset from half a
// recipe would lay land the world never had.
std::optional<LandRecipe> saved_recipe(const JsonValue& v) {
    if (!v.is_object()) return std::nullopt;
    const std::optional<LandKind> kind = LandGenerator::kind_from_name(v.value("kind").to_string());
    if (!kind || !NewWorld::is_generated(*kind)) return std::nullopt;
    bool seed_ok = false;
    const JsonValue seed_text = v.value("seed");
    // A seed that is not text, or not a whole decimal number, leaves seed_ok false and the recipe
    // is refused below.
    const std::uint64_t seed = seed_text.is_string() ? seed_text.to_string().toULongLong(&seed_ok, 10) : 0;
    const std::optional<int> width = save_read::as_int(v.value("width"), 1, LandGenerator::MAX_SIDE);
    const std::optional<int> height = save_read::as_int(v.value("height"), 1, LandGenerator::MAX_SIDE);
    const JsonValue share = v.value("share");
    const double s = share.to_double(-1.0);
    // The share test is a negated range so that NaN, which fails both comparisons, is refused too.
    if (!seed_ok || !width || !height || !(s >= LandGenerator::MIN_SHARE && s <= LandGenerator::MAX_SHARE))
        return std::nullopt;
    return LandRecipe{*kind, *width, *height, s, seed};
}

void lay(GridManager& grid, const LandRecipe& r, const LandMask& picture) {
    if (r.kind == LandKind::Plain) {
        // The rectangle of old, exactly as it always was laid.
        grid.configure(r.width, r.height);
        return;
    }
    const std::array<LandMask, 3> land = LandGenerator::world(r, &picture);
    grid.configure_land(r.width, r.height, {land[0].positions(), land[1].positions(), land[2].positions()});
}

}  // namespace

bool NewWorld::begin(GridManager& grid, const LandRecipe& recipe, const LandMask* picture) {
    // Clamped before anything else, so the picture is fitted to the same size that is laid and
    // remembered.
    const LandRecipe r = LandGenerator::clamped(recipe);
    LandMask fitted;
    if (r.kind == LandKind::Picture) {
        if (picture) fitted = LandGenerator::fit_picture(*picture, r.width, r.height);
        // A missing picture ends here too, its mask being still empty. No member has been changed
        // yet.
        if (fitted.count() == 0) return false;
    }
    // For any other kind this is empty, which drops the last world's picture.
    current_picture_ = std::move(fitted);
    current_ = r;
    // A quick start left from an earlier choice must not run in this world.
    pending_.reset();
    lay(grid, r, current_picture_);
    return true;
}

bool NewWorld::begin_choice(GridManager& grid, int width, int height) {
    LandRecipe r = choice;
    r.width = width;
    r.height = height;
    if (!begin(grid, r, &choice_picture)) return false;
    // Set only after begin(), which clears pending_.
    if (quick_start.nations > 0) {
        pending_ = quick_start;
        // The nations are placed by the world's own seed.
        pending_->seed = current_->seed;
    }
    return true;
}

QString NewWorld::check_choice(int width, int height, int faction_count) const {
    LandRecipe r = choice;
    r.width = width;
    r.height = height;
    // Clamped as begin() does it, so the check judges the land that would really be laid.
    r = LandGenerator::clamped(r);
    LandMask over;
    if (r.kind == LandKind::Picture) {
        if (choice_picture.empty()) return QCoreApplication::translate("NewWorld", "请先选择一张图片");
        over = LandGenerator::fit_picture(choice_picture, r.width, r.height);
        if (over.count() == 0)
            return QCoreApplication::translate("NewWorld", "这张图片缩到%1×%2后没有陆地了").arg(r.width).arg(r.height);
    }
    if (quick_start.nations <= 0) return QString();
    // Nations are planned on the overworld alone; for a picture that is the mask fitted above.
    if (r.kind != LandKind::Picture) over = LandGenerator::overworld(r);
    QuickStartOptions o = quick_start;
    o.seed = r.seed;
    // Only plans, with the seed begin_choice would use; nothing is placed.
    return QuickStart::plan(over.positions(), faction_count, o).error;
}

void NewWorld::adopt(const LandRecipe& recipe) {
    forget();
    // forget() leaves the picture in place, so it is dropped here.
    current_picture_ = LandMask();
    if (is_generated(recipe.kind)) current_ = LandGenerator::clamped(recipe);
}

void NewWorld::rebuild(GridManager& grid) const {
    if (current_) {
        lay(grid, *current_, current_picture_);
        return;
    }
    // Without a recipe only the current bounds are known, so they are laid again.
    grid.configure(grid.grid_width(), grid.grid_height());
}

QString NewWorld::run_pending_quick_start(GameManager& game, GridManager& grid, int faction_count) {
    if (!pending_) return QString();
    const QuickStartOptions o = *pending_;
    // Cleared before the run, so the quick start is used up even when it returns an error.
    pending_.reset();
    return QuickStart::run(game, grid, faction_count, o);
}

void NewWorld::save(SaveSections& out) const {
    if (!current_ || !is_generated(current_->kind)) return;
    // The seed travels as decimal text: a JSON number would lose the low
    // bits of a large 64-bit seed.
    out.add("land", [r = *current_](JsonWriter& w) {
        w.begin_object();
        w.field("height", r.height);
        w.field("kind", LandGenerator::kind_name(r.kind));
        w.field("seed", QString::number(r.seed));
        w.field("share", r.share);
        w.field("width", r.width);
        w.end_object();
    });
}

void NewWorld::load(const JsonValue& root) {
    if (const std::optional<LandRecipe> recipe = saved_recipe(root.value("land")))
        adopt(*recipe);
    else
        forget();
}
