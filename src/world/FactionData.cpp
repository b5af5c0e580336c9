/*
 * Keeps the faction catalogue as a constant table of literals and serves it as records. The
 * constructor copies the fixed fields once, and reword fills in the three translated texts, again
 * whenever a lookup finds that the language generation has moved on. A faction's id, its row in
 * the table and its index in the record list are one and the same number, and every lookup rests
 * on that. The list does not grow after construction, so a reference to a record stays valid while
 * the texts inside it may change.
 */
#include "world/FactionData.h"

#include <QCoreApplication>

#include <iterator>

#include "engine/Language.h"

namespace {

// Rows are filled by position, so a new field has to go into every row at the same place.
// Neighbours of one type, such as attack and defense, can be swapped without an error from the
// compiler: diamond's 9, 10 means attack 9 and defense 10.
struct Row {
    const char* key;
    // Source text, not the text shown. QT_TRANSLATE_NOOP only marks the literal for the
    // translation tools; the lookup itself happens in reword.
    const char* name;
    const char* texture;
    const char* leader;
    const char* group;
    int attack;
    int defense;
    // Counts in _war_weariness: when the weaker side is peaceful, its base chance of peace rises
    // from 0.12 to 0.27.
    bool peaceful;
    const char* ability_name;
    // In seconds. For factions other than sculk, 0.0 also means that there is no active ability,
    // so it can't stand for an ability that is ready at once.
    double cooldown;
    // Figures in this text are typed by hand. Redstone's speaks of 30 seconds and its cooldown
    // field holds 30.0, so a change of rule has to be made in both places. An edited text is also
    // a new translation key.
    const char* desc;
};

// The order is the faction ids: rules refer to factions by position.
const Row kRows[] = {
    {"diamond", QT_TRANSLATE_NOOP("FactionData", "钻石块"), "assets/factions/diamond.png", "assets/leaders/diamond.jpg",
     "", 9, 10, false, QT_TRANSLATE_NOOP("FactionData", "无"), 0.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "钻石块没有任何特殊技能,靠的是全场数一数二的基础攻击与防御。除非对手动用自己的技能,"
                       "否则几乎没有阵营能在正面交锋中压过它。")},
    {"coal", QT_TRANSLATE_NOOP("FactionData", "煤炭块"), "assets/factions/coal.png", "assets/leaders/coal.jpg", "", 5,
     5, false, QT_TRANSLATE_NOOP("FactionData", "烈焰突袭"), 11.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "烈焰突袭:点燃战线,一口气夺取最多6格相连的敌方领土,并在战场上留下一块岩浆,岩浆过一阵会自行冷却消失。"
         "下雨时火焰会被浇灭,突袭无法发动。岩浆遇到水会凝固成一块新的黑曜石地块。"
         "游玩模式下,玩家可以在任意空地上倾倒岩浆,冷却30秒。")},
    {"iron", QT_TRANSLATE_NOOP("FactionData", "铁块"), "assets/factions/iron.png", "assets/leaders/iron.jpg", "", 7, 8,
     false, QT_TRANSLATE_NOOP("FactionData", "铁傀儡"), 12.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "铁傀儡:召唤铁傀儡冲锋陷阵,夺取最多6格相连的敌方领土。"
                       "但铁块国家一旦跌到12格以下或被彻底消灭,铜块便会趁机起义,吞并它一半的土地。")},
    {"gold", QT_TRANSLATE_NOOP("FactionData", "金块"), "assets/factions/gold.png", "assets/leaders/gold.jpg", "", 8, 4,
     false, QT_TRANSLATE_NOOP("FactionData", "金苹果"), 11.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "金苹果:吃下金苹果后奋力出击,夺取最多6格敌方领土,同时恢复人口。"
                       "若得到青金石赐予的锋利附魔,则会换成威力更强的附魔金苹果。")},
    {"lapis", QT_TRANSLATE_NOOP("FactionData", "青金石"), "assets/factions/lapis.png", "assets/leaders/lapis.jpg", "",
     3, 8, true, QT_TRANSLATE_NOOP("FactionData", "附魔书 / 控制天气 / 迅捷潜行"), 12.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "青金石生性和平,只有身处战争时才会出手。面对煤炭,它总会升起水盾并在身边放下三块水,水在10秒后消失;"
         "面对其他对手,它多半会升起水盾,否则便翻开附魔书,为自己或正在作战的盟友附上锋利或保护,"
         "格子上方会显示附魔剩余的秒数。游玩模式下,玩家可以在三块空地上放水(冷却30秒),"
         "也可以为自己或盟友附魔(冷却40秒)。\n"
         "迅捷潜行:为一位盟友附上为期2分钟的迅捷潜行,期间它对幽匿块的两种技能完全免疫。"
         "每次施放消耗一层充能并需等待1分钟,充能最多6层,每分钟恢复一层;详情面板会显示剩余时间。")},
    {"redstone", QT_TRANSLATE_NOOP("FactionData", "红石块"), "assets/factions/redstone.png",
     "assets/leaders/redstone.jpg", "", 8, 5, true, QT_TRANSLATE_NOOP("FactionData", "TNT"), 30.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "红石块虽然爱好和平,打起仗来却会一次扔出一整轮TNT:敌人越大,投出的TNT越多,最多9枚,"
                       "炸开一片3×3的区域。TNT是全国共用的一份库存,每次投掷都会让各地的合成进度从头开始。冷却30秒。")},
    {"emerald", QT_TRANSLATE_NOOP("FactionData", "绿宝石"), "assets/factions/emerald.png", "assets/leaders/emerald.jpg",
     "", 4, 6, true, QT_TRANSLATE_NOOP("FactionData", "富商"), 18.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "富商:绿宝石厌恶战争,经济繁荣,人口增长更快。求和时它用积攒的财富代替割地,"
                       "遭到进攻时偶尔也能花钱消灾。盟友开战时,它会派出志愿军,让最多4格盟友领土的攻击提升45%,持续20秒;"
                       "受助的盟友会以土地或共享的加成作为回报。")},
    {"copper", QT_TRANSLATE_NOOP("FactionData", "铜块"), "assets/factions/copper_1.png", "assets/leaders/copper.jpg",
     "", 6, 7, false, QT_TRANSLATE_NOOP("FactionData", "铜傀儡 / 氧化"), 12.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "铜傀儡:召唤铜傀儡夺取最多6格敌方领土。当铁块国家只剩12格或更少、乃至灭亡时,铜块会吞并铁块一半的土地。"
         "雨水会让铜块慢慢氧化,外观依次经历四个阶段,攻击与防御也随之减弱。")},
    {"netherite", QT_TRANSLATE_NOOP("FactionData", "下界合金"), "assets/factions/netherite.png", "", "nether", 10, 10,
     false, QT_TRANSLATE_NOOP("FactionData", "无(天生防火)"), 0.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "下界合金拥有与钻石并列的最高基础实力,没有主动技能。它天生防火,煤炭的烈焰突袭和各种火焰效果对它统统无效。")},
    {"quartz", QT_TRANSLATE_NOOP("FactionData", "石英石"), "assets/factions/quartz.png", "", "nether", 3, 3, true,
     QT_TRANSLATE_NOOP("FactionData", "石英商人"), 22.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "石英商人:和绿宝石一样是爱好和平的富商,人口增长更快,求和时用财富代替割地,遭到进攻时偶尔能花钱消灾。")},
    {"soul_sand", QT_TRANSLATE_NOOP("FactionData", "灵魂沙"), "assets/factions/soul_sand.png", "", "nether", 6, 6,
     false, QT_TRANSLATE_NOOP("FactionData", "药水 / 凋零"), 14.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "战斗中灵魂沙会随机喝下一瓶药水:力量药水提升攻击,剧毒药水则让周围5×5范围内的敌方格子虚弱10秒;"
                       "与煤炭交战时更倾向于喝抗火药水。它偶尔还会召唤凋零,夺取一大片土地。"
                       "它的灵魂之火与煤炭的岩浆相遇会引发剧烈爆炸,把双方4×4范围内的土地夷为平地。")},
    {"blackstone", QT_TRANSLATE_NOOP("FactionData", "黑石"), "assets/factions/blackstone.png", "", "nether", 3, 3,
     false, QT_TRANSLATE_NOOP("FactionData", "无"), 0.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "黑石实力偏弱,也没有技能。它从前麾下的猪灵如今已成为独立的单位,任何国家都可以放置。")},
    {"obsidian", QT_TRANSLATE_NOOP("FactionData", "黑曜石"), "assets/factions/obsidian.png", "", "nether", 5, 9, false,
     QT_TRANSLATE_NOOP("FactionData", "无(天生防火防爆)"), 0.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "黑曜石攻击中等、防御很高,没有主动技能。它天生防火防爆,煤炭的烈焰突袭和红石的TNT都奈何不了它。"
                       "水与岩浆相遇会生成新的黑曜石;青金石唤来雨水之后,黑曜石会渐渐化为哭泣的黑曜石。")},
    {"crying_obsidian", QT_TRANSLATE_NOOP("FactionData", "哭泣的黑曜石"), "assets/factions/crying_obsidian.png", "",
     "nether", 10, 11, false, QT_TRANSLATE_NOOP("FactionData", "无(全阵营实力最强)"), 0.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "哭泣的黑曜石由黑曜石在雨中浸润而成,拥有全阵营最强的属性。它每回合都会不经战争吞并一格相邻的黑曜石。"
         "弱点是煤炭的烈焰突袭:一旦被点燃,它的全部领土会在一瞬间变回普通黑曜石。")},
    {"end_stone", QT_TRANSLATE_NOOP("FactionData", "末地石"), "assets/factions/end_stone.png", "", "end", 9, 9, false,
     QT_TRANSLATE_NOOP("FactionData", "末影珍珠"), 13.0,
     QT_TRANSLATE_NOOP("FactionData",
                       "末影珍珠:末地石实力强劲,仅次于钻石。它掷出末影珍珠发动突袭,一次夺取3×3共9格的敌方领土。")},
    {"purpur", QT_TRANSLATE_NOOP("FactionData", "紫珀块"), "assets/factions/purpur.png", "", "end", 8, 5, false,
     QT_TRANSLATE_NOOP("FactionData", "紫颂果 / 末地水晶"), 16.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "紫珀块实力中等,两个技能共用一个冷却。紫颂果:随机传送到地图上的某处,占下周围3×3的区域,"
         "无论是敌方领土还是空地。末地水晶:放在自己紧贴基岩边缘的格子上,引爆后夺取4×4的区域,和平时期也能使用;"
         "没有这样的边缘格子时无法发动。")},
    {"sculk", QT_TRANSLATE_NOOP("FactionData", "幽匿块"), "assets/factions/sculk.png", "assets/leaders/sculk.jpg",
     "deep_dark", 3, 4, false, QT_TRANSLATE_NOOP("FactionData", "幽匿尖啸体 / 幽匿催发体"), 0.0,
     QT_TRANSLATE_NOOP(
         "FactionData",
         "幽匿块是机制最复杂的阵营,自身属性很弱,却有两个各自冷却2分钟的技能。"
         "幽匿尖啸体:召唤监守者,把交战敌人的一片4×4区域夷为平地。"
         "幽匿催发体:统计最近一分钟内全地图被占领的格子数,把其中70%化作幽匿脉络,从幽匿领土出发蔓延到敌方土地上,"
         "10秒后这些格子便归幽匿所有。被青金石附上迅捷潜行的盟友对这两种技能完全免疫。")},
};

// The rows stand in the order of the ids.
static_assert(std::size(kRows) == FACTION_COUNT);

}  // namespace

// Copies what does not depend on the language, then has reword add the rest.
FactionData::FactionData() {
    int id = 0;
    for (const Row& r : kRows) {
        FactionRecord rec;
        // Counting along with the rows makes records_[i].id equal to i. reword uses the id as an
        // index into kRows, and get_faction uses it as an index into records_.
        rec.id = id++;
        // The id becomes the enum value of the same number, so the fifth row, id 4, is Lapis. A
        // row moved without its enum value would pass the size check and still give two factions
        // each other's data.
        rec.faction = faction_from_id(rec.id);
        rec.key = QString::fromUtf8(r.key);
        rec.texture = QString::fromUtf8(r.texture);
        rec.leader = QString::fromUtf8(r.leader);
        rec.group = QString::fromUtf8(r.group);
        rec.attack = r.attack;
        rec.defense = r.defense;
        rec.peaceful = r.peaceful;
        rec.cooldown = r.cooldown;
        records_.push_back(std::move(rec));
    }
    // Needs the ids set above, since it finds each record's row through them.
    reword();
}

// Changes the records in place, so references handed out earlier show the new texts. It is const
// because get_faction calls it, which means that a plain lookup can write to the catalogue:
// callers on several threads would need a lock of their own.
void FactionData::reword() const {
    // Remembers which generation the texts belong to, so lookups skip this work until the next
    // switch.
    language_ = Language::generation();
    for (FactionRecord& rec : records_) {
        // Starts from the table's source text each time. The name already in the record may be a
        // translation, and translate finds its entries by source text.
        const Row& r = kRows[rec.id];
        // The context has to match the one given to QT_TRANSLATE_NOOP in the table; without a
        // match translate hands back the source text.
        rec.name = QCoreApplication::translate("FactionData", r.name);
        rec.ability_name = QCoreApplication::translate("FactionData", r.ability_name);
        rec.ability_desc = QCoreApplication::translate("FactionData", r.desc);
    }
}

// One static object, so the reference outlives the call and can be kept like that of a real
// record.
const FactionRecord& FactionData::empty_record() {
    static const FactionRecord empty;
    return empty;
}

// Ids 0 to 16 have a record. Faction::None arrives here as -1 and takes the same way out as an id
// of 17 or more.
const FactionRecord& FactionData::get_faction(int id) const {
    if (id < 0 || id >= get_faction_count()) return empty_record();
    // Comes before the record is handed out, so the first lookup after a switch rewords all the
    // records at once.
    if (language_ != Language::generation()) reword();
    return records_[static_cast<std::size_t>(id)];
}

// An id outside the catalogue gives the empty record, whose cooldown of 0.0 makes the answer
// false. Coal with 11.0 gives true, diamond with 0.0 false.
bool FactionData::has_active_ability(Faction f) const {
    const FactionRecord& r = get_faction(f);
    // Sculk is named because its row holds 0.0: its two skills don't share the one cooldown a row
    // can carry.
    return r.cooldown > 0.0 || f == Faction::Sculk;
}
