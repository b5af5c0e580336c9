<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AllianceRenameDialog</name>
    <message>
        <source>给联盟起个名字</source>
        <translation>Name the alliance</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AutosaveControl</name>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>每 %1 分钟</source>
        <translation>Every %1 min</translation>
    </message>
    <message>
        <source>💾 自动存档</source>
        <translation>💾 Autosave</translation>
    </message>
    <message>
        <source>按实际游玩时间计,暂停不算;离开世界或退出游戏时也会存一次。</source>
        <translation>Counts time played, not paused time; the world is also saved when you leave it or quit.</translation>
    </message>
</context>
<context>
    <name>Cells</name>
    <message>
        <source>[自愈] 发现一块脱离登记的幽灵地块%1,已重新登记</source>
        <translation>[Self-repair] Found an unregistered ghost cell at %1 and registered it again</translation>
    </message>
    <message>
        <source>[自愈] 发现一块重复的幽灵地块%1,已清除多余节点</source>
        <translation>[Self-repair] Found a duplicate ghost cell at %1 and removed the extra node</translation>
    </message>
</context>
<context>
    <name>ChronicleList</name>
    <message>
        <source>📖 世界编年史</source>
        <translation>📖 World chronicle</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>显示全部记录</source>
        <translation>Show every entry</translation>
    </message>
    <message>
        <source>⚔ 战争</source>
        <translation>⚔ War</translation>
    </message>
    <message>
        <source>只看战争:宣战、攻占、投降与铁块危机</source>
        <translation>Wars only: declarations, captures, surrenders and the Iron crisis</translation>
    </message>
    <message>
        <source>🕊 和平</source>
        <translation>🕊 Peace</translation>
    </message>
    <message>
        <source>只看和平:停战、求和与割地</source>
        <translation>Peace only: truces, peace terms and ceded land</translation>
    </message>
    <message>
        <source>🤝 联盟</source>
        <translation>🤝 Alliances</translation>
    </message>
    <message>
        <source>只看联盟:结盟、入盟、退盟与改名</source>
        <translation>Alliances only: formed, joined, left and renamed</translation>
    </message>
    <message>
        <source>🏳 国家</source>
        <translation>🏳 Nations</translation>
    </message>
    <message>
        <source>只看国家:建国、灭国、传送与结局</source>
        <translation>Nations only: founded, eliminated, traveled and the ending</translation>
    </message>
    <message>
        <source>暂无记录</source>
        <translation>Nothing recorded yet</translation>
    </message>
    <message>
        <source>点击前往这一格</source>
        <translation>Click to go to this cell</translation>
    </message>
    <message>
        <source>点击前往事发之地</source>
        <translation>Click to go to where it happened</translation>
    </message>
</context>
<context>
    <name>ChronicleText</name>
    <message>
        <source>初次接触</source>
        <translation>first contact</translation>
    </message>
    <message>
        <source>土地拥挤</source>
        <translation>crowded land</translation>
    </message>
    <message>
        <source>背刺盟友</source>
        <translation>betrayed an ally</translation>
    </message>
    <message>
        <source>为盟友参战</source>
        <translation>mutual defense</translation>
    </message>
    <message>
        <source>随新盟友参战</source>
        <translation>alliance duty</translation>
    </message>
    <message>
        <source>投降</source>
        <translation>surrender</translation>
    </message>
    <message>
        <source>以财富求和</source>
        <translation>peace bought with wealth</translation>
    </message>
    <message>
        <source>割地求和</source>
        <translation>peace for land</translation>
    </message>
    <message>
        <source>铁块危机</source>
        <translation>Iron crisis</translation>
    </message>
    <message>
        <source>玩家下令</source>
        <translation>player&apos;s order</translation>
    </message>
    <message>
        <source>外交编辑</source>
        <translation>diplomacy editor</translation>
    </message>
    <message>
        <source>开局设定</source>
        <translation>starting setup</translation>
    </message>
    <message>
        <source>下界</source>
        <translation>the Nether</translation>
    </message>
    <message>
        <source>末地</source>
        <translation>the End</translation>
    </message>
    <message>
        <source>主世界</source>
        <translation>the Overworld</translation>
    </message>
    <message>
        <source>%1(%2)</source>
        <comment>an entry and its cause</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>联盟 #%1</source>
        <translation>Alliance #%1</translation>
    </message>
    <message>
        <source>无主之地</source>
        <translation>unclaimed land</translation>
    </message>
    <message>
        <source>突破</source>
        <translation>breakthrough</translation>
    </message>
    <message>
        <source>技能</source>
        <translation>ability</translation>
    </message>
    <message>
        <source>幽匿脉络</source>
        <translation>sculk vein</translation>
    </message>
    <message>
        <source>猪灵</source>
        <translation>piglin</translation>
    </message>
    <message>
        <source>自然反应</source>
        <translation>natural reaction</translation>
    </message>
    <message numerus="yes">
        <source>⚔ %1 从 %2 手中夺取了%n格</source>
        <translation>
            <numerusform>⚔ %1 took %n cell from %2</numerusform>
            <numerusform>⚔ %1 took %n cells from %2</numerusform>
        </translation>
    </message>
    <message>
        <source>⚔ %1 对 %2 宣战</source>
        <translation>⚔ %1 declared war on %2</translation>
    </message>
    <message>
        <source>🤝 %1 与 %2 结盟</source>
        <translation>🤝 %1 and %2 became allies</translation>
    </message>
    <message>
        <source>🕊 %1 与 %2 结束了战争</source>
        <translation>🕊 %1 and %2 ended their war</translation>
    </message>
    <message>
        <source>· %1 与 %2 相遇,保持中立</source>
        <translation>· %1 met %2 and stayed neutral</translation>
    </message>
    <message>
        <source>· %1 与 %2 的关系变为中立</source>
        <translation>· %1 and %2 turned neutral</translation>
    </message>
    <message numerus="yes">
        <source>🏳 %1 向 %2 投降(领土从巅峰%3格只剩%n格)</source>
        <translation>
            <numerusform>🏳 %1 surrendered to %2 (down to %n cell from a peak of %3)</numerusform>
            <numerusform>🏳 %1 surrendered to %2 (down to %n cells from a peak of %3)</numerusform>
        </translation>
    </message>
    <message>
        <source>🕊 %1 送上财富向 %2 求和,未割让领土</source>
        <translation>🕊 %1 bought peace from %2 with wealth, ceding no land</translation>
    </message>
    <message numerus="yes">
        <source>🕊 %1 割让%n格向 %2 求和</source>
        <translation>
            <numerusform>🕊 %1 ceded %n cell to %2 for peace</numerusform>
            <numerusform>🕊 %1 ceded %n cells to %2 for peace</numerusform>
        </translation>
    </message>
    <message>
        <source>💀 %1 割地求和后领土耗尽</source>
        <translation>💀 %1 ran out of land after ceding it for peace</translation>
    </message>
    <message numerus="yes">
        <source>🗺 %1 向 %2 割让了%n格领土</source>
        <translation>
            <numerusform>🗺 %1 ceded %n cell to %2</numerusform>
            <numerusform>🗺 %1 ceded %n cells to %2</numerusform>
        </translation>
    </message>
    <message>
        <source>🤝 %1 与 %2 组成了%3</source>
        <translation>🤝 %1 and %2 formed %3</translation>
    </message>
    <message>
        <source>🤝 %1 加入了%2</source>
        <translation>🤝 %1 joined %2</translation>
    </message>
    <message>
        <source>💔 %1 离开了%2</source>
        <translation>💔 %1 left %2</translation>
    </message>
    <message>
        <source>✏ 联盟 #%1 改名为 %2</source>
        <translation>✏ Alliance #%1 was renamed %2</translation>
    </message>
    <message numerus="yes">
        <source>⚡ 铁块危机:%1 趁乱吞并了 %2 的%n格领土</source>
        <translation>
            <numerusform>⚡ Iron crisis: %1 seized %n cell of %2&apos;s land in the turmoil</numerusform>
            <numerusform>⚡ Iron crisis: %1 seized %n cells of %2&apos;s land in the turmoil</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>🌀 %1 的%n格领土从%3传送到%4</source>
        <translation>
            <numerusform>🌀 %n cell of %1 traveled from %3 to %4</numerusform>
            <numerusform>🌀 %n cells of %1 traveled from %3 to %4</numerusform>
        </translation>
    </message>
    <message>
        <source>🏳 %1 建国</source>
        <translation>🏳 %1 was founded</translation>
    </message>
    <message>
        <source>💀 %1 灭国了</source>
        <translation>💀 %1 was eliminated</translation>
    </message>
    <message>
        <source>🌟 地图上只剩青金石与红石两家</source>
        <translation>🌟 Only Lapis and Redstone are left on the map</translation>
    </message>
    <message numerus="yes">
        <source>🌀 清除了地图上全部传送门(共%n对)</source>
        <translation>
            <numerusform>🌀 Cleared every portal on the map (%n pair)</numerusform>
            <numerusform>🌀 Cleared every portal on the map (%n pairs)</numerusform>
        </translation>
    </message>
    <message>
        <source>被 %1 攻占(与 %2 的战争)</source>
        <translation>taken by %1 (at war with %2)</translation>
    </message>
    <message>
        <source>被 %1 突破占领(与 %2 的战争)</source>
        <translation>taken by %1 in a breakthrough (at war with %2)</translation>
    </message>
    <message>
        <source>被 %1 以技能占领</source>
        <translation>taken by %1 with an ability</translation>
    </message>
    <message>
        <source>被 %1 以技能夺取(原属 %2)</source>
        <translation>seized by %1 with an ability (was %2&apos;s)</translation>
    </message>
    <message>
        <source>被 %1 的幽匿脉络吞噬(原属 %2)</source>
        <translation>swallowed by %1&apos;s sculk vein (was %2&apos;s)</translation>
    </message>
    <message>
        <source>被 %1 的猪灵占领(原属 %2)</source>
        <translation>taken by %1&apos;s piglin (was %2&apos;s)</translation>
    </message>
    <message>
        <source>在 %1 与 %2 的和约中割让给 %2</source>
        <translation>ceded to %2 in the peace between %1 and %2</translation>
    </message>
    <message>
        <source>在铁块危机中转化为 %1 的领土(原属 %2)</source>
        <translation>turned into %1&apos;s land in the Iron crisis (was %2&apos;s)</translation>
    </message>
    <message>
        <source>经自然反应成为 %1 的领土</source>
        <translation>became %1&apos;s land by a natural reaction</translation>
    </message>
    <message>
        <source>经自然反应转化为 %1 的领土(原属 %2)</source>
        <translation>turned into %1&apos;s land by a natural reaction (was %2&apos;s)</translation>
    </message>
    <message>
        <source>由 %1 开拓,从未易手</source>
        <translation>Settled by %1, never changed hands</translation>
    </message>
    <message>
        <source>现由 %1 占据(重新开拓)</source>
        <translation>Now held by %1 (settled again)</translation>
    </message>
    <message>
        <source>自 %1 起由 %2 占据</source>
        <translation>Held by %2 since %1</translation>
    </message>
</context>
<context>
    <name>Country</name>
    <message>
        <source>[天气] 水在%1自然消散了</source>
        <translation>[Weather] The water at %1 has dried up</translation>
    </message>
    <message>
        <source>[天气] 岩浆在%1自然消散了</source>
        <translation>[Weather] The lava at %1 has cooled away</translation>
    </message>
    <message>
        <source>铁傀儡突击</source>
        <translation>Iron Golem charge</translation>
    </message>
    <message>
        <source>附魔金苹果</source>
        <translation>Enchanted Golden Apple</translation>
    </message>
    <message>
        <source>金苹果</source>
        <translation>Golden Apple</translation>
    </message>
    <message>
        <source>铜傀儡突击</source>
        <translation>Copper Golem charge</translation>
    </message>
    <message>
        <source>水盾 防御+30%</source>
        <translation>Water shield: defense +30%</translation>
    </message>
    <message>
        <source>末影珍珠奇袭</source>
        <translation>Ender Pearl raid</translation>
    </message>
    <message>
        <source>紫颂果传送占领</source>
        <translation>Chorus Fruit landing</translation>
    </message>
    <message>
        <source>[技能] 煤炭国家%1 的烈焰突袭被雨浇灭,未能触发</source>
        <translation>[Ability] Coal nation %1&apos;s Blaze Raid was put out by the rain</translation>
    </message>
    <message>
        <source>[技能] 煤炭国家%1 的烈焰突袭对天生防火的下界合金完全没用</source>
        <translation>[Ability] Coal nation %1&apos;s Blaze Raid is useless against fireproof Netherite</translation>
    </message>
    <message>
        <source>天生防火!</source>
        <translation>Fireproof!</translation>
    </message>
    <message>
        <source>[技能] 煤炭国家%1 的烈焰突袭对天生防火防爆的黑曜石完全没用</source>
        <translation>[Ability] Coal nation %1&apos;s Blaze Raid is useless against fireproof, blast-proof Obsidian</translation>
    </message>
    <message>
        <source>天生防火防爆!</source>
        <translation>Fireproof and blast-proof!</translation>
    </message>
    <message>
        <source>🔥 被烈焰重新点燃,全境打回黑曜石!</source>
        <translation>🔥 Set alight: all its land turns back to Obsidian!</translation>
    </message>
    <message>
        <source>烈焰突袭</source>
        <translation>Blaze Raid</translation>
    </message>
    <message>
        <source>[技能] 红石国家%1 的TNT对天生防爆的黑曜石完全没用</source>
        <translation>[Ability] Redstone nation %1&apos;s TNT is useless against blast-proof Obsidian</translation>
    </message>
    <message>
        <source>天生防爆!</source>
        <translation>Blast-proof!</translation>
    </message>
    <message>
        <source>[技能] 红石国家%1 的TNT库存空了,这次先用普通攻击</source>
        <translation>[Ability] Redstone nation %1 is out of TNT and makes a normal attack</translation>
    </message>
    <message numerus="yes">
        <source>TNT齐爆(%n连爆,库存剩%1)</source>
        <translation>
            <numerusform>TNT salvo (%n blast, %1 left in stock)</numerusform>
            <numerusform>TNT salvo (%n blasts, %1 left in stock)</numerusform>
        </translation>
    </message>
    <message>
        <source>抗火药水 防御+40%</source>
        <translation>Potion of Fire Resistance: defense +40%</translation>
    </message>
    <message>
        <source>[技能] 灵魂沙国家%1 喝下抗火药水,抵消煤炭的烈焰突袭</source>
        <translation>[Ability] Soul Sand nation %1 drinks a Potion of Fire Resistance against Coal&apos;s Blaze Raid</translation>
    </message>
    <message>
        <source>凋零降临</source>
        <translation>The Wither descends</translation>
    </message>
    <message>
        <source>力量药水 攻击+45%</source>
        <translation>Potion of Strength: attack +45%</translation>
    </message>
    <message>
        <source>力量药水突袭</source>
        <translation>Potion of Strength raid</translation>
    </message>
    <message>
        <source>剧毒药水! 5×5范围内敌方削弱10秒</source>
        <translation>Potion of Poison! Enemies in 5×5 weakened for 10 s</translation>
    </message>
    <message>
        <source>[技能] 灵魂沙国家%1 用剧毒药水削弱了敌方国家%2 周围5×5范围的领土</source>
        <translation>[Ability] Soul Sand nation %1 weakened enemy nation %2&apos;s land in a 5×5 area with a Potion of Poison</translation>
    </message>
    <message numerus="yes">
        <source>[技能] 国家%1 一口气放下%n格水源阻挡战线,10秒后自然消散变回空地</source>
        <translation>
            <numerusform>[Ability] Nation %1 poured %n water cell to hold the front; it dries up into empty land in 10 s</numerusform>
            <numerusform>[Ability] Nation %1 poured %n water cells to hold the front; they dry up into empty land in 10 s</numerusform>
        </translation>
    </message>
    <message>
        <source>[战争] 国家%1(攻%2) 攻占了国家%3(防%4) 的地块%5</source>
        <translation>[War] Nation %1 (attack %2) took the cell %5 of nation %3 (defense %4)</translation>
    </message>
    <message>
        <source>[战争] 国家%1(攻%2) 进攻国家%3(防%4) 失败,造成%5点消耗</source>
        <translation>[War] Nation %1 (attack %2) failed against nation %3 (defense %4), wearing it down by %5</translation>
    </message>
    <message>
        <source>破财免灾!</source>
        <translation>Paid its way out!</translation>
    </message>
    <message>
        <source>[技能] 绿宝石国家%1 花钱消灾,免除了本次损失</source>
        <translation>[Ability] Emerald nation %1 paid its way out of this loss</translation>
    </message>
    <message>
        <source>突破</source>
        <translation>Breakthrough</translation>
    </message>
    <message numerus="yes">
        <source>%1!占领一大块地盘 %n格</source>
        <translation>
            <numerusform>%1! Took a stretch of land: %n cell</numerusform>
            <numerusform>%1! Took a stretch of land: %n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[战争] 国家%1 %2,占领了一大块地盘(%n格)</source>
        <translation>
            <numerusform>[War] Nation %1: %2, took a stretch of land (%n cell)</numerusform>
            <numerusform>[War] Nation %1: %2, took a stretch of land (%n cells)</numerusform>
        </translation>
    </message>
    <message>
        <source>爆炸</source>
        <translation>Explosion</translation>
    </message>
    <message numerus="yes">
        <source>%1!占领了 %n格</source>
        <translation>
            <numerusform>%1! Took %n cell</numerusform>
            <numerusform>%1! Took %n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[技能] 国家%1 %2,占领了%n格</source>
        <translation>
            <numerusform>[Ability] Nation %1: %2, took %n cell</numerusform>
            <numerusform>[Ability] Nation %1: %2, took %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>[技能] 青金石国家%1 召唤水盾防御,防御力临时提升30%,并连放3格水源阻挡</source>
        <translation>[Ability] Lapis nation %1 raises a water shield: defense +30% for a while, and pours 3 water cells in the way</translation>
    </message>
    <message>
        <source>锋利(攻击大幅提升)</source>
        <translation>Sharpness (much stronger attack)</translation>
    </message>
    <message>
        <source>保护(防御大幅提升)</source>
        <translation>Protection (much stronger defense)</translation>
    </message>
    <message>
        <source>附魔:%1 ×%2</source>
        <translation>Enchantment: %1 ×%2</translation>
    </message>
    <message numerus="yes">
        <source>[技能] 青金石国家%1 用附魔书(%2)支援了%3个正在交战的国家(含自己),覆盖%n格地块</source>
        <translation>
            <numerusform>[Ability] Lapis nation %1 used an enchanted book (%2) to aid %3 nations at war (itself included), covering %n cell</numerusform>
            <numerusform>[Ability] Lapis nation %1 used an enchanted book (%2) to aid %3 nations at war (itself included), covering %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>绿宝石志愿军支援! 攻击+45%</source>
        <translation>Emerald volunteers! Attack +45%</translation>
    </message>
    <message numerus="yes">
        <source>[志愿军] 绿宝石国家%1 向交战中的盟友国家%2 派遣志愿军,攻击力临时提升45%,持续20秒,覆盖%n格地块</source>
        <translation>
            <numerusform>[Volunteers] Emerald nation %1 sends volunteers to its ally nation %2 at war: attack +45% for 20 s on %n cell</numerusform>
            <numerusform>[Volunteers] Emerald nation %1 sends volunteers to its ally nation %2 at war: attack +45% for 20 s on %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>[志愿军] 国家%1 为感谢志愿军相助,割让了一块地给绿宝石国家%2</source>
        <translation>[Volunteers] Nation %1 thanks the volunteers with a piece of land for Emerald nation %2</translation>
    </message>
    <message>
        <source>盟友</source>
        <translation>the ally</translation>
    </message>
    <message>
        <source>借用%1之力! 攻击+35%</source>
        <translation>Borrowed the strength of %1! Attack +35%</translation>
    </message>
    <message>
        <source>[志愿军] 作为回报,国家%1 让绿宝石国家%2 也借用了一次战斗力,攻击力临时提升35%,持续20秒</source>
        <translation>[Volunteers] In return, nation %1 lends Emerald nation %2 its strength: attack +35% for 20 s</translation>
    </message>
    <message>
        <source>迅捷潜行! 免疫幽匿技能2分钟</source>
        <translation>Swift Sneak! Immune to sculk abilities for 2 min</translation>
    </message>
    <message>
        <source>[技能] 青金石国家%1 给交战中的盟友国家%2 附魔迅捷潜行,持续2分钟,剩余储备%3</source>
        <translation>[Ability] Lapis nation %1 enchants its ally nation %2 at war with Swift Sneak for 2 min; charges left: %3</translation>
    </message>
    <message>
        <source>[氧化] 铜块国家%1 氧化加深 (%2/4)</source>
        <translation>[Oxidation] Copper nation %1 oxidizes further (%2/4)</translation>
    </message>
    <message>
        <source>[反应] 哭泣的黑曜石国家%1 熄灭并吞并了相邻的黑曜石%2</source>
        <translation>[Reaction] Crying Obsidian nation %1 quenched and absorbed the neighboring Obsidian at %2</translation>
    </message>
    <message>
        <source>💥 末地水晶爆炸!占领4×4</source>
        <translation>💥 End Crystal explodes! Takes 4×4</translation>
    </message>
    <message>
        <source>末地水晶爆炸</source>
        <translation>End Crystal explosion</translation>
    </message>
    <message>
        <source>迅捷潜行 免疫幽匿技能!</source>
        <translation>Swift Sneak: immune to sculk abilities!</translation>
    </message>
    <message>
        <source>[技能] 幽匿块国家%1 的技能对拥有迅捷潜行的国家%2 完全无效,这次只能普通攻击</source>
        <translation>[Ability] Sculk nation %1&apos;s abilities have no effect on nation %2 under Swift Sneak; a normal attack this time</translation>
    </message>
    <message>
        <source>幽匿尖啸体 召唤坚守者!</source>
        <translation>Sculk Shrieker summons the Warden!</translation>
    </message>
    <message>
        <source>坚守者降临</source>
        <translation>The Warden rises</translation>
    </message>
    <message>
        <source>[技能] 幽匿块国家%1 召唤坚守者突袭交战国家%2,占地后坚守者随即消失,冷却2分钟</source>
        <translation>[Ability] Sculk nation %1 summons the Warden against nation %2 at war; it vanishes once the land is taken (2 min cooldown)</translation>
    </message>
    <message numerus="yes">
        <source>幽匿催发体!脉络蔓延 %n格</source>
        <translation>
            <numerusform>Sculk Catalyst! Veins spread over %n cell</numerusform>
            <numerusform>Sculk Catalyst! Veins spread over %n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[技能] 幽匿块国家%1 对交战国家%2 使用幽匿催发体:过去1分钟全图共被占领%3格,取70%后成片覆盖%n格幽匿脉络,5秒后正式蔓延吞并,冷却半分钟</source>
        <translation>
            <numerusform>[Ability] Sculk nation %1 uses the Sculk Catalyst on nation %2 at war: %3 cells were taken on the map in the last minute, so 70% of that, %n cell, is covered in sculk veins that claim it in 5 s (30 s cooldown)</numerusform>
            <numerusform>[Ability] Sculk nation %1 uses the Sculk Catalyst on nation %2 at war: %3 cells were taken on the map in the last minute, so 70% of that, %n cells, are covered in sculk veins that claim them in 5 s (30 s cooldown)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CountryDetailPanel</name>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>🌀 传送该国家去地狱</source>
        <translation>🌀 Send this nation to the Nether</translation>
    </message>
    <message>
        <source>🌌 传送该国家去末地</source>
        <translation>🌌 Send this nation to the End</translation>
    </message>
    <message>
        <source>🗑 移除该国家(清除全部领土)</source>
        <translation>🗑 Remove this nation (clears all its land)</translation>
    </message>
    <message>
        <source>⚔ 攻击力</source>
        <translation>⚔ Attack</translation>
    </message>
    <message>
        <source>🛡 防御力</source>
        <translation>🛡 Defense</translation>
    </message>
    <message>
        <source>👥 人口</source>
        <translation>👥 Population</translation>
    </message>
    <message>
        <source>🗺 占地</source>
        <translation>🗺 Land</translation>
    </message>
    <message>
        <source>💎 绿宝石储备</source>
        <translation>💎 Emerald reserve</translation>
    </message>
    <message>
        <source>🌀 迅捷潜行</source>
        <translation>🌀 Swift Sneak</translation>
    </message>
    <message>
        <source>✨ 无</source>
        <translation>✨ None</translation>
    </message>
    <message>
        <source>🏳 所属联盟: %1</source>
        <translation>🏳 Alliance: %1</translation>
    </message>
    <message>
        <source>✏ 改名</source>
        <translation>✏ Rename</translation>
    </message>
    <message>
        <source>外交关系</source>
        <translation>Diplomatic relations</translation>
    </message>
    <message>
        <source>🤝 盟友: %1</source>
        <translation>🤝 Allies: %1</translation>
    </message>
    <message>
        <source>⚔ 交战中</source>
        <translation>⚔ At war with</translation>
    </message>
    <message>
        <source>🕊 中立: %1</source>
        <translation>🕊 Neutral: %1</translation>
    </message>
    <message>
        <source>📜 这一格的历史</source>
        <translation>📜 History of this cell</translation>
    </message>
    <message>
        <source>📖 世界编年史</source>
        <translation>📖 World chronicle</translation>
    </message>
    <message>
        <source>打开世界编年史:全世界的战争、和平、联盟与国家,可按类别筛选</source>
        <translation>Open the world chronicle: the whole world&apos;s wars, peace, alliances and nations, filtered by kind</translation>
    </message>
    <message>
        <source>主世界</source>
        <translation>Overworld</translation>
    </message>
    <message>
        <source>下界</source>
        <translation>Nether</translation>
    </message>
    <message>
        <source>末地</source>
        <translation>The End</translation>
    </message>
    <message>
        <source>📜 这一格的历史 %1 · %2</source>
        <translation>📜 History of cell %1 · %2</translation>
    </message>
    <message numerus="yes">
        <source>……更早还有%n次易手</source>
        <translation>
            <numerusform>… and %n earlier change of hands</numerusform>
            <numerusform>… and %n earlier changes of hands</numerusform>
        </translation>
    </message>
    <message>
        <source>🎮 外交操作</source>
        <translation>🎮 Diplomacy</translation>
    </message>
    <message>
        <source>⚔ 宣战</source>
        <translation>⚔ Declare war</translation>
    </message>
    <message>
        <source>🕊 求和</source>
        <translation>🕊 Sue for peace</translation>
    </message>
    <message>
        <source>🤝 结盟</source>
        <translation>🤝 Ally</translation>
    </message>
    <message>
        <source>💚 增进关系</source>
        <translation>💚 Improve relations</translation>
    </message>
    <message>
        <source>💢 破坏关系</source>
        <translation>💢 Worsen relations</translation>
    </message>
    <message>
        <source>✨ %1</source>
        <translation>✨ %1</translation>
    </message>
    <message>
        <source>🌀 传送该国家回主世界</source>
        <translation>🌀 Send this nation back to the Overworld</translation>
    </message>
    <message>
        <source>🌌 传送该国家回主世界</source>
        <translation>🌌 Send this nation back to the Overworld</translation>
    </message>
    <message>
        <source>该国家目前没有领土靠近任何末地传送门</source>
        <translation>This nation has no land near any End portal</translation>
    </message>
    <message>
        <source>%1(求和时可抵地)</source>
        <translation>%1 (paid instead of land for peace)</translation>
    </message>
    <message>
        <source>剩余%1s(免疫幽匿块技能,只能被普通攻击)</source>
        <translation>%1s left (immune to Sculk&apos;s abilities, only normal attacks hurt it)</translation>
    </message>
    <message>
        <source>%1(停战中还剩%2s)</source>
        <translation>%1 (truce, %2s left)</translation>
    </message>
    <message>
        <source>🕊 与其停战</source>
        <translation>🕊 Make a truce</translation>
    </message>
    <message>
        <source>❤ 好感度: %1 / -100~100 (结盟需要达到%2)</source>
        <translation>❤ Favor: %1 (from -100 to 100; an alliance needs %2)</translation>
    </message>
</context>
<context>
    <name>Crises</name>
    <message numerus="yes">
        <source>铁块濒危,领土只剩%n格</source>
        <translation>
            <numerusform>Iron is down to %n cell</numerusform>
            <numerusform>Iron is down to %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>铁块国家被移除</source>
        <translation>The Iron nation was removed</translation>
    </message>
    <message>
        <source>⚒ 铜块吞并!</source>
        <translation>⚒ Copper takes over!</translation>
    </message>
</context>
<context>
    <name>CustomEventForm</name>
    <message>
        <source>读取失败: 文件是空的,或者没有访问权限 (%1)</source>
        <translation>Cannot read: the file is empty or not readable (%1)</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp *.bmp *.tga *.svg *.exr *.hdr)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.webp *.bmp *.tga *.svg *.exr *.hdr)</translation>
    </message>
    <message>
        <source>视频(仅.ogv原生播放,其它格式会尝试自动转码) (*.ogv *.mp4 *.mov *.avi *.mkv *.webm *.flv *.m4v *.wmv)</source>
        <translation>Videos (.ogv plays as it is, others are converted) (*.ogv *.mp4 *.mov *.avi *.mkv *.webm *.flv *.m4v *.wmv)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>📢 自定义事件</source>
        <translation>📢 Custom event</translation>
    </message>
    <message>
        <source>📢 创建自定义事件</source>
        <translation>📢 Create a custom event</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>例如: 大战爆发</source>
        <translation>e.g. The Great War begins</translation>
    </message>
    <message>
        <source>包含图片</source>
        <translation>With a picture</translation>
    </message>
    <message>
        <source>📁 从本机选择图片…</source>
        <translation>📁 Choose a picture…</translation>
    </message>
    <message>
        <source>文案</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>想显示的一段话…</source>
        <translation>The words to show…</translation>
    </message>
    <message>
        <source>多少秒后弹出</source>
        <translation>Show after (seconds)</translation>
    </message>
    <message>
        <source>例如: 30</source>
        <translation>e.g. 30</translation>
    </message>
    <message>
        <source>✅ 确定,开始倒计时</source>
        <translation>✅ OK, start the countdown</translation>
    </message>
    <message>
        <source>(无)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 材质</source>
        <translation>%1 texture</translation>
    </message>
    <message>
        <source>金苹果</source>
        <translation>Golden Apple</translation>
    </message>
    <message>
        <source>铁傀儡</source>
        <translation>Iron Golem</translation>
    </message>
    <message>
        <source>铜傀儡</source>
        <translation>Copper Golem</translation>
    </message>
    <message>
        <source>已选择视频: %1</source>
        <translation>Video chosen: %1</translation>
    </message>
    <message>
        <source>检测到视频格式 .%1,游戏本身无法直接播放,正在尝试调用本机的ffmpeg转码,可能会卡住几秒…</source>
        <translation>This is a .%1 video, which the game cannot play as it is; converting it with this computer&apos;s ffmpeg, which may take a few seconds…</translation>
    </message>
    <message>
        <source>已自动转码并选择视频: %1</source>
        <translation>Video converted and chosen: %1</translation>
    </message>
    <message>
        <source>转码失败: 这台电脑没有安装ffmpeg,或者ffmpeg不在系统PATH里
解决办法: 去ffmpeg官网下载安装后重新选择这个文件,或者改选一个.ogv格式的视频</source>
        <translation>Conversion failed: ffmpeg is not installed on this computer, or not on the system PATH
What to do: install ffmpeg from its website and choose this file again, or choose an .ogv video</translation>
    </message>
    <message>
        <source>转码失败: ffmpeg没能转换这个视频(退出码%1),文件可能已损坏或格式不受支持
解决办法: 换一个视频文件再试,或者改选一个.ogv格式的视频</source>
        <translation>Conversion failed: ffmpeg could not convert this video (exit code %1); the file may be damaged or in a format it does not support
What to do: try another video file, or choose an .ogv video</translation>
    </message>
    <message>
        <source>读取失败: 文件太大了(超过%1MB),请换一张小一些的图片 (%2)</source>
        <translation>Cannot read: the file is too large (over %1 MB); choose a smaller picture (%2)</translation>
    </message>
    <message>
        <source>读取失败: 图片的尺寸太大了(%1×%2),请换一张小一些的图片 (%3)</source>
        <translation>Cannot read: the picture is too big (%1×%2); choose a smaller picture (%3)</translation>
    </message>
    <message>
        <source>识别不出这个图片格式,正在尝试用本机ffmpeg转码…</source>
        <translation>Picture format not recognized; trying to convert it with this computer&apos;s ffmpeg…</translation>
    </message>
    <message>
        <source>读取失败(错误码%1): %2
常见原因: HEIC、GIF、TIFF等格式游戏无法直接读取;已经尝试用ffmpeg转码,也没有成功。可以去ffmpeg官网安装ffmpeg后重新选择,或者先手动把图片转成png或jpg</source>
        <translation>Cannot read (error %1): %2
Usual cause: the game cannot read HEIC, GIF, TIFF and similar formats itself, and converting with ffmpeg did not work either. Install ffmpeg from its website and choose the file again, or turn the picture into a PNG or JPG first</translation>
    </message>
    <message>
        <source>读取失败: 解出来的图片是空的(0×0),可能是文件损坏</source>
        <translation>Cannot read: the picture came out empty (0×0); the file may be damaged</translation>
    </message>
    <message>
        <source>已选择图片: %1 (%2×%3)</source>
        <translation>Picture chosen: %1 (%2×%3)</translation>
    </message>
    <message>
        <source>事件</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>已创建,%1秒后弹出</source>
        <translation>Created; shows in %1 s</translation>
    </message>
</context>
<context>
    <name>CustomEventPopup</name>
    <message>
        <source>点击关闭</source>
        <translation>Click to close</translation>
    </message>
</context>
<context>
    <name>Diplomacy</name>
    <message>
        <source>[外交] 国家%1与国家%2 还在停战期内(剩%3秒),暂时无法重新开战</source>
        <translation>[Diplomacy] Nations %1 and %2 are still in a truce (%3 s left) and cannot go to war again yet</translation>
    </message>
    <message>
        <source>[外交] 国家%1与国家%2 好感度不足(%3/%4),暂时无法结盟</source>
        <translation>[Diplomacy] Nations %1 and %2 lack favor (%3/%4) and cannot ally yet</translation>
    </message>
    <message>
        <source>[外交] 互助同盟生效:国家%1(%2) 为盟友参战,对国家%3(%4) 宣战</source>
        <translation>[Diplomacy] Mutual defense: nation %1 (%2) joins its ally and declares war on nation %3 (%4)</translation>
    </message>
    <message>
        <source>联盟 #%1</source>
        <translation>Alliance #%1</translation>
    </message>
    <message>
        <source>%1联盟</source>
        <translation>%1 Alliance</translation>
    </message>
    <message>
        <source>[外交] 结盟牵连:国家%1(%2) 与国家%3 结盟,自动卷入其战争,对国家%4(%5) 宣战</source>
        <translation>[Diplomacy] Alliance duty: nation %1 (%2) allied with nation %3, is drawn into its war and declares war on nation %4 (%5)</translation>
    </message>
    <message>
        <source>[外交] 地图已被占满,国家%1与国家%2因资源紧张爆发战争</source>
        <translation>[Diplomacy] The map is full: nations %1 and %2 go to war over scarce land</translation>
    </message>
    <message>
        <source>[外交] 国家%1背刺了盟友国家%2,宣战!</source>
        <translation>[Diplomacy] Nation %1 betrays its ally nation %2 and declares war!</translation>
    </message>
</context>
<context>
    <name>DiplomacyPanel</name>
    <message>
        <source>🤝 盟友</source>
        <translation>🤝 Allies</translation>
    </message>
    <message>
        <source>⚔ 交战中</source>
        <translation>⚔ At war</translation>
    </message>
    <message>
        <source>🕊 中立</source>
        <translation>🕊 Neutral</translation>
    </message>
    <message>
        <source>尚未接触</source>
        <translation>Not yet met</translation>
    </message>
    <message>
        <source>🛠 外交编辑</source>
        <translation>🛠 Diplomacy editor</translation>
    </message>
    <message>
        <source>选两个已存在的国家,强制设定它们的外交关系(用于测试宣战/结盟逻辑)</source>
        <translation>Pick two existing nations and force their relation (to try out wars and alliances)</translation>
    </message>
    <message>
        <source>国家 A</source>
        <translation>Nation A</translation>
    </message>
    <message>
        <source>国家 B</source>
        <translation>Nation B</translation>
    </message>
    <message>
        <source>⚔ 宣战</source>
        <translation>⚔ War</translation>
    </message>
    <message>
        <source>🤝 结盟</source>
        <translation>🤝 Ally</translation>
    </message>
    <message>
        <source>🕊 设为中立</source>
        <translation>🕊 Make neutral</translation>
    </message>
    <message>
        <source>🔄 刷新国家列表</source>
        <translation>🔄 Refresh nation list</translation>
    </message>
    <message>
        <source>当前关系: -</source>
        <translation>Current relation: -</translation>
    </message>
    <message>
        <source>当前关系: 同一个国家</source>
        <translation>Current relation: the same nation</translation>
    </message>
    <message>
        <source>当前关系: %1</source>
        <translation>Current relation: %1</translation>
    </message>
    <message>
        <source>[外交编辑] 强制设定国家%1与国家%2的关系 -&gt; %3</source>
        <translation>[Diplomacy editor] Relation of nation %1 and nation %2 forced -&gt; %3</translation>
    </message>
</context>
<context>
    <name>EasterEggViewer</name>
    <message>
        <source>↕ 慢慢上下滑动切换 · 右上角 ✕ 关闭</source>
        <translation>↕ Swipe slowly up or down to switch · ✕ at the top right closes</translation>
    </message>
</context>
<context>
    <name>EditHistory</name>
    <message>
        <source>这一步是在另一个维度做的,先回到那个维度再撤销或重做</source>
        <translation>This step was made in another dimension; go back there to undo or redo it</translation>
    </message>
    <message>
        <source>%1 之后已经易主或改变,这一步不能再重做</source>
        <translation>%1 has changed hands or changed since, so this step cannot be redone</translation>
    </message>
    <message>
        <source>%1 之后已经易主或改变,这一步不能再撤销</source>
        <translation>%1 has changed hands or changed since, so this step cannot be undone</translation>
    </message>
    <message>
        <source>%1 的传送门已经不在了,这一步不能再进行</source>
        <translation>The portal at %1 is gone, so this step cannot be made</translation>
    </message>
    <message>
        <source>%1 的传送门位置已经被占了,这一步不能再进行</source>
        <translation>The portal&apos;s place at %1 is taken, so this step cannot be made</translation>
    </message>
    <message>
        <source>摆放猪灵</source>
        <translation>Place a piglin</translation>
    </message>
    <message>
        <source>%1 已经不能再放猪灵了,这一步不能重做</source>
        <translation>A piglin can no longer go at %1, so this step cannot be redone</translation>
    </message>
    <message>
        <source>%1 的猪灵已经不在原地,这一步不能撤销</source>
        <translation>The piglin at %1 has moved, so this step cannot be undone</translation>
    </message>
    <message>
        <source>强制设定关系</source>
        <translation>Set a relation</translation>
    </message>
    <message>
        <source>国家%1或国家%2已经不在了,这一步不能再进行</source>
        <translation>Nation %1 or nation %2 is gone, so this step cannot be made</translation>
    </message>
    <message>
        <source>国家%1与国家%2的关系之后又变了,这一步不能再进行</source>
        <translation>The relation of nation %1 and nation %2 has changed since, so this step cannot be made</translation>
    </message>
    <message>
        <source>[撤销] %1</source>
        <translation>[Undo] %1</translation>
    </message>
</context>
<context>
    <name>EndingOverlay</name>
    <message>
        <source>你我终究重逢</source>
        <translation>We meet again at last</translation>
    </message>
    <message>
        <source>太阳渐渐升起,青金石与红石终于在一起了,这一次他们不会是分开……</source>
        <translation>The sun slowly rises. Lapis and Redstone are together at last, and this time they will not be parted…</translation>
    </message>
</context>
<context>
    <name>EventBanner</name>
    <message>
        <source>打开世界编年史:战争、和平、联盟与国家,可按类别筛选</source>
        <translation>Open the world chronicle: wars, peace, alliances and nations, filtered by kind</translation>
    </message>
    <message>
        <source>⚔ %1 对 %2 宣战了</source>
        <translation>⚔ %1 declared war on %2</translation>
    </message>
    <message>
        <source>🤝 %1 与 %2 结盟了</source>
        <translation>🤝 %1 and %2 became allies</translation>
    </message>
    <message>
        <source>🕊 %1 与 %2 结束了战争</source>
        <translation>🕊 %1 and %2 ended their war</translation>
    </message>
    <message>
        <source>💀 %1 灭国了</source>
        <translation>💀 %1 was eliminated</translation>
    </message>
    <message numerus="yes">
        <source>⚡ %1,%2 趁乱吞并了%n格领土!</source>
        <translation>
            <numerusform>⚡ %1: %2 seized %n cell in the turmoil!</numerusform>
            <numerusform>⚡ %1: %2 seized %n cells in the turmoil!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>🌀 清除了地图上全部传送门(共%n对)</source>
        <translation>
            <numerusform>🌀 Cleared every portal on the map (%n pair)</numerusform>
            <numerusform>🌀 Cleared every portal on the map (%n pairs)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EventVideoPlayer</name>
    <message>
        <source>⚠ 这个视频播放不了,可能是文件损坏或者格式不受支持</source>
        <translation>⚠ This video cannot be played; the file may be damaged or in an unsupported format</translation>
    </message>
</context>
<context>
    <name>FactionData</name>
    <message>
        <source>钻石块</source>
        <translation>Diamond</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>钻石块没有任何特殊技能,靠的是全场数一数二的基础攻击与防御。除非对手动用自己的技能,否则几乎没有阵营能在正面交锋中压过它。</source>
        <translation>Diamond has no special ability; it relies on some of the best base attack and defense in the game. Unless an opponent uses its own ability, hardly any faction can beat it head-on.</translation>
    </message>
    <message>
        <source>煤炭块</source>
        <translation>Coal</translation>
    </message>
    <message>
        <source>烈焰突袭</source>
        <translation>Blaze Raid</translation>
    </message>
    <message>
        <source>烈焰突袭:点燃战线,一口气夺取最多6格相连的敌方领土,并在战场上留下一块岩浆,岩浆过一阵会自行冷却消失。下雨时火焰会被浇灭,突袭无法发动。岩浆遇到水会凝固成一块新的黑曜石地块。游玩模式下,玩家可以在任意空地上倾倒岩浆,冷却30秒。</source>
        <translation>Blaze Raid: sets the front on fire, takes up to 6 connected enemy cells at once and leaves a pool of lava on the battlefield, which cools away after a while. Rain puts the fire out and the raid cannot start. Lava that meets water sets into a new obsidian cell. In play mode the player can pour lava on any empty cell (30 s cooldown).</translation>
    </message>
    <message>
        <source>铁块</source>
        <translation>Iron</translation>
    </message>
    <message>
        <source>铁傀儡</source>
        <translation>Iron Golem</translation>
    </message>
    <message>
        <source>铁傀儡:召唤铁傀儡冲锋陷阵,夺取最多6格相连的敌方领土。但铁块国家一旦跌到12格以下或被彻底消灭,铜块便会趁机起义,吞并它一半的土地。</source>
        <translation>Iron Golem: summons an Iron Golem to charge, taking up to 6 connected enemy cells. But once the Iron nation falls below 12 cells or is wiped out, Copper rises up and takes half its land.</translation>
    </message>
    <message>
        <source>金块</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>金苹果</source>
        <translation>Golden Apple</translation>
    </message>
    <message>
        <source>金苹果:吃下金苹果后奋力出击,夺取最多6格敌方领土,同时恢复人口。若得到青金石赐予的锋利附魔,则会换成威力更强的附魔金苹果。</source>
        <translation>Golden Apple: eats a Golden Apple and strikes hard, taking up to 6 enemy cells and restoring population. With Lapis&apos;s Sharpness enchantment it eats the stronger Enchanted Golden Apple instead.</translation>
    </message>
    <message>
        <source>青金石</source>
        <translation>Lapis</translation>
    </message>
    <message>
        <source>附魔书 / 控制天气 / 迅捷潜行</source>
        <translation>Enchanted book / Control weather / Swift Sneak</translation>
    </message>
    <message>
        <source>青金石生性和平,只有身处战争时才会出手。面对煤炭,它总会升起水盾并在身边放下三块水,水在10秒后消失;面对其他对手,它多半会升起水盾,否则便翻开附魔书,为自己或正在作战的盟友附上锋利或保护,格子上方会显示附魔剩余的秒数。游玩模式下,玩家可以在三块空地上放水(冷却30秒),也可以为自己或盟友附魔(冷却40秒)。
迅捷潜行:为一位盟友附上为期2分钟的迅捷潜行,期间它对幽匿块的两种技能完全免疫。每次施放消耗一层充能并需等待1分钟,充能最多6层,每分钟恢复一层;详情面板会显示剩余时间。</source>
        <translation>Lapis is peaceful and only acts when at war. Against Coal it always raises a water shield and pours three water cells around it, which dry up after 10 s; against other foes it usually raises the shield, or else opens its enchanted book to give itself or an ally at war Sharpness or Protection, with the seconds left shown above the cell. In play mode the player can pour water on three empty cells (30 s cooldown) or enchant itself or an ally (40 s cooldown).
Swift Sneak: gives an ally 2 minutes of Swift Sneak, making it immune to both sculk abilities. Each cast uses one charge and needs a 1 minute wait; it holds up to 6 charges and regains one a minute; the detail panel shows the time left.</translation>
    </message>
    <message>
        <source>红石块</source>
        <translation>Redstone</translation>
    </message>
    <message>
        <source>TNT</source>
        <translation>TNT</translation>
    </message>
    <message>
        <source>红石块虽然爱好和平,打起仗来却会一次扔出一整轮TNT:敌人越大,投出的TNT越多,最多9枚,炸开一片3×3的区域。TNT是全国共用的一份库存,每次投掷都会让各地的合成进度从头开始。冷却30秒。</source>
        <translation>Redstone loves peace, but at war it throws a whole salvo of TNT: the bigger the enemy, the more TNT, up to 9, blasting a 3×3 area. The TNT comes from one stock shared by the whole nation, and every throw restarts the crafting everywhere. 30 s cooldown.</translation>
    </message>
    <message>
        <source>绿宝石</source>
        <translation>Emerald</translation>
    </message>
    <message>
        <source>富商</source>
        <translation>Merchant</translation>
    </message>
    <message>
        <source>富商:绿宝石厌恶战争,经济繁荣,人口增长更快。求和时它用积攒的财富代替割地,遭到进攻时偶尔也能花钱消灾。盟友开战时,它会派出志愿军,让最多4格盟友领土的攻击提升45%,持续20秒;受助的盟友会以土地或共享的加成作为回报。</source>
        <translation>Merchant: Emerald hates war; its economy thrives and its population grows faster. When it sues for peace it pays with its savings instead of land, and when attacked it can sometimes buy its way out. When an ally goes to war it sends volunteers, raising the attack of up to 4 of the ally&apos;s cells by 45% for 20 s; the ally repays with land or a shared bonus.</translation>
    </message>
    <message>
        <source>铜块</source>
        <translation>Copper</translation>
    </message>
    <message>
        <source>铜傀儡 / 氧化</source>
        <translation>Copper Golem / Oxidation</translation>
    </message>
    <message>
        <source>铜傀儡:召唤铜傀儡夺取最多6格敌方领土。当铁块国家只剩12格或更少、乃至灭亡时,铜块会吞并铁块一半的土地。雨水会让铜块慢慢氧化,外观依次经历四个阶段,攻击与防御也随之减弱。</source>
        <translation>Copper Golem: summons a Copper Golem to take up to 6 enemy cells. When the Iron nation is down to 12 cells or fewer, or is wiped out, Copper takes half of its land. Rain slowly oxidizes Copper through four stages of looks, weakening its attack and defense as it goes.</translation>
    </message>
    <message>
        <source>下界合金</source>
        <translation>Netherite</translation>
    </message>
    <message>
        <source>无(天生防火)</source>
        <translation>None (fireproof)</translation>
    </message>
    <message>
        <source>下界合金拥有与钻石并列的最高基础实力,没有主动技能。它天生防火,煤炭的烈焰突袭和各种火焰效果对它统统无效。</source>
        <translation>Netherite shares the highest base strength with Diamond and has no active ability. It is fireproof: Coal&apos;s Blaze Raid and every fire effect do nothing to it.</translation>
    </message>
    <message>
        <source>石英石</source>
        <translation>Quartz</translation>
    </message>
    <message>
        <source>石英商人</source>
        <translation>Quartz Merchant</translation>
    </message>
    <message>
        <source>石英商人:和绿宝石一样是爱好和平的富商,人口增长更快,求和时用财富代替割地,遭到进攻时偶尔能花钱消灾。</source>
        <translation>Quartz Merchant: like Emerald, a peaceful merchant whose population grows faster; it pays for peace with wealth instead of land and can sometimes buy its way out of an attack.</translation>
    </message>
    <message>
        <source>灵魂沙</source>
        <translation>Soul Sand</translation>
    </message>
    <message>
        <source>药水 / 凋零</source>
        <translation>Potions / Wither</translation>
    </message>
    <message>
        <source>战斗中灵魂沙会随机喝下一瓶药水:力量药水提升攻击,剧毒药水则让周围5×5范围内的敌方格子虚弱10秒;与煤炭交战时更倾向于喝抗火药水。它偶尔还会召唤凋零,夺取一大片土地。它的灵魂之火与煤炭的岩浆相遇会引发剧烈爆炸,把双方4×4范围内的土地夷为平地。</source>
        <translation>In battle Soul Sand drinks a random potion: a Potion of Strength raises its attack, a Potion of Poison weakens enemy cells in a 5×5 area for 10 s; at war with Coal it prefers a Potion of Fire Resistance. Now and then it summons the Wither to take a large stretch of land. Its soul fire meeting Coal&apos;s lava sets off a violent explosion that levels a 4×4 area on both sides.</translation>
    </message>
    <message>
        <source>黑石</source>
        <translation>Blackstone</translation>
    </message>
    <message>
        <source>黑石实力偏弱,也没有技能。它从前麾下的猪灵如今已成为独立的单位,任何国家都可以放置。</source>
        <translation>Blackstone is weak and has no ability. The piglins that once served it are now units of their own that any nation can place.</translation>
    </message>
    <message>
        <source>黑曜石</source>
        <translation>Obsidian</translation>
    </message>
    <message>
        <source>无(天生防火防爆)</source>
        <translation>None (fireproof and blast-proof)</translation>
    </message>
    <message>
        <source>黑曜石攻击中等、防御很高,没有主动技能。它天生防火防爆,煤炭的烈焰突袭和红石的TNT都奈何不了它。水与岩浆相遇会生成新的黑曜石;青金石唤来雨水之后,黑曜石会渐渐化为哭泣的黑曜石。</source>
        <translation>Obsidian has a middling attack, a very high defense and no active ability. It is fireproof and blast-proof: neither Coal&apos;s Blaze Raid nor Redstone&apos;s TNT can touch it. Water meeting lava makes new obsidian; once Lapis brings rain, Obsidian slowly turns into Crying Obsidian.</translation>
    </message>
    <message>
        <source>哭泣的黑曜石</source>
        <translation>Crying Obsidian</translation>
    </message>
    <message>
        <source>无(全阵营实力最强)</source>
        <translation>None (the strongest faction)</translation>
    </message>
    <message>
        <source>哭泣的黑曜石由黑曜石在雨中浸润而成,拥有全阵营最强的属性。它每回合都会不经战争吞并一格相邻的黑曜石。弱点是煤炭的烈焰突袭:一旦被点燃,它的全部领土会在一瞬间变回普通黑曜石。</source>
        <translation>Crying Obsidian is Obsidian soaked by the rain and has the strongest stats of any faction. Every round it absorbs a neighboring obsidian cell without a war. Its weakness is Coal&apos;s Blaze Raid: once set alight, all its land turns back into plain Obsidian in an instant.</translation>
    </message>
    <message>
        <source>末地石</source>
        <translation>End Stone</translation>
    </message>
    <message>
        <source>末影珍珠</source>
        <translation>Ender Pearl</translation>
    </message>
    <message>
        <source>末影珍珠:末地石实力强劲,仅次于钻石。它掷出末影珍珠发动突袭,一次夺取3×3共9格的敌方领土。</source>
        <translation>Ender Pearl: End Stone is strong, second only to Diamond. It throws an Ender Pearl to raid, taking a 3×3 block of 9 enemy cells at once.</translation>
    </message>
    <message>
        <source>紫珀块</source>
        <translation>Purpur</translation>
    </message>
    <message>
        <source>紫颂果 / 末地水晶</source>
        <translation>Chorus Fruit / End Crystal</translation>
    </message>
    <message>
        <source>紫珀块实力中等,两个技能共用一个冷却。紫颂果:随机传送到地图上的某处,占下周围3×3的区域,无论是敌方领土还是空地。末地水晶:放在自己紧贴基岩边缘的格子上,引爆后夺取4×4的区域,和平时期也能使用;没有这样的边缘格子时无法发动。</source>
        <translation>Purpur is of middling strength; its two abilities share one cooldown. Chorus Fruit: teleports to a random spot on the map and takes the 3×3 area around it, enemy land or empty. End Crystal: placed on one of its own cells against the bedrock edge and set off, it takes a 4×4 area, in peacetime too; without such an edge cell it cannot be used.</translation>
    </message>
    <message>
        <source>幽匿块</source>
        <translation>Sculk</translation>
    </message>
    <message>
        <source>幽匿尖啸体 / 幽匿催发体</source>
        <translation>Sculk Shrieker / Sculk Catalyst</translation>
    </message>
    <message>
        <source>幽匿块是机制最复杂的阵营,自身属性很弱,却有两个各自冷却2分钟的技能。幽匿尖啸体:召唤监守者,把交战敌人的一片4×4区域夷为平地。幽匿催发体:统计最近一分钟内全地图被占领的格子数,把其中70%化作幽匿脉络,从幽匿领土出发蔓延到敌方土地上,10秒后这些格子便归幽匿所有。被青金石附上迅捷潜行的盟友对这两种技能完全免疫。</source>
        <translation>Sculk is the most intricate faction: weak in itself, but with two abilities of 2 minutes&apos; cooldown each. Sculk Shrieker: summons the Warden, which levels a 4×4 area of an enemy at war. Sculk Catalyst: counts the cells taken on the whole map in the last minute and turns 70% of them into sculk veins that spread from sculk land onto enemy land; 10 s later those cells belong to Sculk. An ally Lapis has given Swift Sneak is immune to both.</translation>
    </message>
</context>
<context>
    <name>GameManager</name>
    <message>
        <source>%1国 #%2</source>
        <translation>%1 #%2</translation>
    </message>
    <message>
        <source>国家 #%1</source>
        <translation>Nation #%1</translation>
    </message>
</context>
<context>
    <name>HistoryChartsPanel</name>
    <message>
        <source>📈 世界历史</source>
        <translation>📈 World history</translation>
    </message>
    <message>
        <source>🗺 领土占比</source>
        <translation>🗺 Share of land</translation>
    </message>
    <message>
        <source>👥 人口</source>
        <translation>👥 Population</translation>
    </message>
    <message>
        <source>▦ 领土格数</source>
        <translation>▦ Cells</translation>
    </message>
    <message>
        <source>🖼 导出图片</source>
        <translation>🖼 Export picture</translation>
    </message>
    <message>
        <source>📄 导出数据</source>
        <translation>📄 Export data</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>把指针移到曲线上查看国家、时间和数值</source>
        <translation>Point at a curve to see the nation, the time and the value</translation>
    </message>
    <message>
        <source>还没有记录</source>
        <translation>Nothing recorded yet</translation>
    </message>
    <message>
        <source>国家%1</source>
        <translation>Nation %1</translation>
    </message>
    <message>
        <source>时间(分钟)</source>
        <translation>Time (minutes)</translation>
    </message>
    <message>
        <source>领土占比(%)</source>
        <translation>Share of land (%)</translation>
    </message>
    <message>
        <source>人口</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>领土(格)</source>
        <translation>Land (cells)</translation>
    </message>
    <message>
        <source>开战</source>
        <translation>War</translation>
    </message>
    <message>
        <source>结盟</source>
        <translation>Alliance</translation>
    </message>
    <message>
        <source>和平</source>
        <translation>Peace</translation>
    </message>
    <message>
        <source>⚔ %1 与 %2 开战</source>
        <translation>⚔ %1 and %2 went to war</translation>
    </message>
    <message>
        <source>🤝 %1 与 %2 结盟</source>
        <translation>🤝 %1 and %2 became allies</translation>
    </message>
    <message>
        <source>🕊 %1 与 %2 停战</source>
        <translation>🕊 %1 and %2 made peace</translation>
    </message>
    <message>
        <source>💔 %1 与 %2 的同盟破裂</source>
        <translation>💔 The alliance of %1 and %2 broke</translation>
    </message>
    <message numerus="yes">
        <source>领土占比 %1% (%n 格)</source>
        <translation>
            <numerusform>Share of land %1% (%n cell)</numerusform>
            <numerusform>Share of land %1% (%n cells)</numerusform>
        </translation>
    </message>
    <message>
        <source>人口 %1</source>
        <translation>Population %1</translation>
    </message>
    <message numerus="yes">
        <source>领土 %n 格</source>
        <translation>
            <numerusform>Land %n cell</numerusform>
            <numerusform>Land %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2 · 不存在</source>
        <translation>%1 · %2 · absent</translation>
    </message>
    <message>
        <source>导出图表</source>
        <translation>Export chart</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png);;所有文件 (*)</source>
        <translation>PNG picture (*.png);;All files (*)</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>CSV 表格 (*.csv);;所有文件 (*)</source>
        <translation>CSV table (*.csv);;All files (*)</translation>
    </message>
    <message>
        <source>⚠ 导出失败,无法写入 %1</source>
        <translation>⚠ Export failed, cannot write %1</translation>
    </message>
    <message>
        <source>✅ 已导出 %1</source>
        <translation>✅ Exported %1</translation>
    </message>
</context>
<context>
    <name>HistorySave</name>
    <message>
        <source>%1 第%2项</source>
        <translation>%1 item %2</translation>
    </message>
    <message>
        <source>%1 太多</source>
        <translation>too many %1</translation>
    </message>
    <message>
        <source>历史记录有%1帧,最多%2</source>
        <translation>the history has %1 frames, at most %2</translation>
    </message>
    <message>
        <source>历史记录有%1条,最多%2</source>
        <translation>the history has %1 samples, at most %2</translation>
    </message>
    <message>
        <source>历史记录里的国家有%1个,最多%2</source>
        <translation>the history has %1 nations, at most %2</translation>
    </message>
    <message>
        <source>不是对象</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>%1 的记录太多</source>
        <translation>too many samples in %1</translation>
    </message>
    <message>
        <source>%1 的顺序</source>
        <translation>the order of %1</translation>
    </message>
</context>
<context>
    <name>HudRow</name>
    <message>
        <source>第%1次轮回</source>
        <translation>Cycle %1</translation>
    </message>
    <message>
        <source>下雨天煤炭火焰突袭失效、铜块加速氧化</source>
        <translation>In the rain Coal&apos;s Blaze Raid fails and Copper oxidizes faster</translation>
    </message>
    <message>
        <source>🔥 地狱</source>
        <translation>🔥 Nether</translation>
    </message>
    <message>
        <source>🌌 末地</source>
        <translation>🌌 The End</translation>
    </message>
    <message>
        <source>🌍 主世界</source>
        <translation>🌍 Overworld</translation>
    </message>
    <message>
        <source>🌧 下雨中</source>
        <translation>🌧 Raining</translation>
    </message>
    <message>
        <source>☀ 晴朗</source>
        <translation>☀ Clear</translation>
    </message>
</context>
<context>
    <name>LandPicture</name>
    <message>
        <source>找不到这个图片文件</source>
        <translation>This picture file cannot be found</translation>
    </message>
    <message>
        <source>图片文件太大(最多 64 MB)</source>
        <translation>The picture file is too large (64 MB at most)</translation>
    </message>
    <message>
        <source>无法读取这张图片(支持 PNG、JPEG、WebP)</source>
        <translation>This picture cannot be read (PNG, JPEG and WebP work)</translation>
    </message>
    <message>
        <source>图片尺寸太大(最多 1600 万像素,每边不超过 16384 像素)</source>
        <translation>The picture is too large (16 million pixels at most, no side over 16384 pixels)</translation>
    </message>
    <message>
        <source>图片里没有陆地:请在单色或透明的背景上画出陆地</source>
        <translation>The picture shows no land: draw the land on a plain or transparent background</translation>
    </message>
</context>
<context>
    <name>LanguageChooser</name>
    <message>
        <source>🌐 语言</source>
        <translation>🌐 Language</translation>
    </message>
    <message>
        <source>用中文显示游戏</source>
        <translation>Show the game in Chinese</translation>
    </message>
    <message>
        <source>用英文显示游戏</source>
        <translation>Show the game in English</translation>
    </message>
    <message>
        <source>已经打开的世界里,有些面板要到下次进入世界时才换成新的语言。</source>
        <translation>In a world already open, some panels change language only when you next enter a world.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>草方块</source>
        <translation>Grass block</translation>
    </message>
    <message>
        <source>点击了国家 | 阵营:%1 国家编号:%2 人口:%3</source>
        <translation>Clicked a nation | faction: %1, nation #%2, population: %3</translation>
    </message>
    <message>
        <source>[消除草方块] 有格子上还有国家占着,先用草方块工具把它清空再消除</source>
        <translation>[Remove grass] Some cells are still held by a nation; clear them with the grass block tool first, then remove them</translation>
    </message>
    <message>
        <source>放置国家</source>
        <translation>Place nations</translation>
    </message>
    <message>
        <source>擦除</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>消除草方块</source>
        <translation>Remove grass blocks</translation>
    </message>
    <message>
        <source>地狱</source>
        <translation>the Nether</translation>
    </message>
    <message>
        <source>末地</source>
        <translation>the End</translation>
    </message>
    <message>
        <source>主世界</source>
        <translation>the Overworld</translation>
    </message>
    <message>
        <source>[传送门] 玩家踏入传送门,准备传送到%1</source>
        <translation>[Portal] The player stepped into a portal, heading for %1</translation>
    </message>
    <message>
        <source>地狱传送门</source>
        <translation>Nether portal</translation>
    </message>
    <message>
        <source>[地狱] 在%1 放置了一个%2×%3的地狱传送门,已在主世界与地狱两侧同步开通</source>
        <translation>[Nether] Placed a %2×%3 Nether portal at %1, open on both the Overworld and the Nether side</translation>
    </message>
    <message>
        <source>[地狱] 传送门放不下:范围内有别的国家或结构挡着</source>
        <translation>[Nether] The portal does not fit: another nation or a structure is in the way</translation>
    </message>
    <message>
        <source>末地传送门</source>
        <translation>End portal</translation>
    </message>
    <message>
        <source>[末地] 在%1 放置了一个%2×%3的末地传送门,已在主世界与末地两侧同步开通</source>
        <translation>[End] Placed a %2×%3 End portal at %1, open on both the Overworld and the End side</translation>
    </message>
    <message>
        <source>[末地] 传送门放不下:范围内有别的国家或结构挡着</source>
        <translation>[End] The portal does not fit: another nation or a structure is in the way</translation>
    </message>
    <message>
        <source>清除所有传送门</source>
        <translation>Clear all portals</translation>
    </message>
    <message>
        <source>[传送门] 当前地图上没有任何传送门,无需清除</source>
        <translation>[Portal] There are no portals on the map to clear</translation>
    </message>
    <message numerus="yes">
        <source>[地狱] 国家%1 通过传送门,有%n格领土去往了%2</source>
        <translation>
            <numerusform>[Nether] Nation %1 sent %n cell of land through the portal to %2</numerusform>
            <numerusform>[Nether] Nation %1 sent %n cells of land through the portal to %2</numerusform>
        </translation>
    </message>
    <message>
        <source>[地狱] 传送失败:目标位置都被占满了,或者这个国家在当前维度没有领土</source>
        <translation>[Nether] Teleport failed: every target cell is taken, or this nation has no land in this dimension</translation>
    </message>
    <message numerus="yes">
        <source>[末地] 国家%1 通过传送门,有%n格领土去往了%2</source>
        <translation>
            <numerusform>[End] Nation %1 sent %n cell of land through the portal to %2</numerusform>
            <numerusform>[End] Nation %1 sent %n cells of land through the portal to %2</numerusform>
        </translation>
    </message>
    <message>
        <source>[末地] 传送失败:目标位置都被占满了、这个国家在当前维度没有领土,或者这个国家的领土没有靠近任何一个末地传送门</source>
        <translation>[End] Teleport failed: every target cell is taken, this nation has no land in this dimension, or none of its land is near an End portal</translation>
    </message>
    <message>
        <source>⚠ 自动存档失败,上一个自动存档保持不变</source>
        <translation>⚠ Autosave failed; the previous autosave is kept</translation>
    </message>
    <message>
        <source>💾 已自动存档</source>
        <translation>💾 Autosaved</translation>
    </message>
    <message>
        <source>[轮回] 世界已重置,进入第%1次轮回</source>
        <translation>[Cycle] The world was reset; cycle %1 begins</translation>
    </message>
    <message>
        <source>这个维度还没有传送门,先放一座传送门再切换</source>
        <translation>There is no portal in this dimension yet; place one before switching</translation>
    </message>
    <message>
        <source>💾 已快速保存到存档 1</source>
        <translation>💾 Quick-saved to slot 1</translation>
    </message>
    <message>
        <source>⚠ 保存失败,存档 1 没有改动</source>
        <translation>⚠ Saving failed; slot 1 is unchanged</translation>
    </message>
    <message>
        <source>还没有自动存档</source>
        <translation>No autosave yet</translation>
    </message>
    <message>
        <source>存档 1 还是空的,先按 Ctrl+S 保存</source>
        <translation>Slot 1 is still empty; press Ctrl+S to save first</translation>
    </message>
    <message>
        <source>⚠ 自动存档读不出来,可在存档选择里恢复上一个版本</source>
        <translation>⚠ The autosave cannot be read; you can restore its previous version under Saves</translation>
    </message>
    <message>
        <source>⚠ 自动存档读不出来</source>
        <translation>⚠ The autosave cannot be read</translation>
    </message>
    <message>
        <source>⚠ 存档 1 读不出来,可在存档选择里恢复上一个版本</source>
        <translation>⚠ Slot 1 cannot be read; you can restore its previous version under Saves</translation>
    </message>
    <message>
        <source>⚠ 存档 1 读不出来</source>
        <translation>⚠ Slot 1 cannot be read</translation>
    </message>
    <message>
        <source>📸 截图已保存: %1</source>
        <translation>📸 Screenshot saved: %1</translation>
    </message>
    <message>
        <source>⚠ 截图没能保存到 %1</source>
        <translation>⚠ Could not save the screenshot to %1</translation>
    </message>
    <message>
        <source>这条记录没有留下可以前往的地方</source>
        <translation>This record left no place to go to</translation>
    </message>
    <message>
        <source>[游玩模式] 请在地图上点击一个国家来接管操控</source>
        <translation>[Play mode] Click a nation on the map to take command of it</translation>
    </message>
    <message>
        <source>[游玩模式] 技能还在冷却中,或者目标已经不能进攻了</source>
        <translation>[Play mode] The ability is on cooldown, or the target can no longer be attacked</translation>
    </message>
    <message>
        <source>[游玩模式] 猪灵指挥还在冷却中,或者附近没有能打这个目标的猪灵</source>
        <translation>[Play mode] Piglin command is on cooldown, or no piglin nearby can strike this target</translation>
    </message>
    <message>
        <source>[游玩模式] 幽匿尖啸体还在冷却中,或者目标受迅捷潜行保护,或者这块地没有跟你的领土接壤</source>
        <translation>[Play mode] The Sculk Shrieker is on cooldown, the target is protected by Swift Sneak, or this cell does not border your land</translation>
    </message>
    <message>
        <source>[游玩模式] 幽匿催发体还在冷却中,或者目标受迅捷潜行保护,或者最近1分钟全图没什么地块被占领(没素材可用),或者这块地没有跟你的领土接壤</source>
        <translation>[Play mode] The Sculk Catalyst is on cooldown, the target is protected by Swift Sneak, hardly any cells were taken anywhere in the last minute (nothing to feed on), or this cell does not border your land</translation>
    </message>
    <message>
        <source>[游玩模式] 请先点击一个敌方地块选定目标</source>
        <translation>[Play mode] Click an enemy cell first to choose a target</translation>
    </message>
    <message>
        <source>[游玩模式] 这格已经有地块了,请点空地放水</source>
        <translation>[Play mode] This cell is taken; click empty land to place water</translation>
    </message>
    <message>
        <source>[游玩模式] 这格已经有地块了,请点空地放岩浆</source>
        <translation>[Play mode] This cell is taken; click empty land to place lava</translation>
    </message>
    <message>
        <source>[游玩模式] 落地失败,请点空地</source>
        <translation>[Play mode] It could not be placed there; click empty land</translation>
    </message>
    <message>
        <source>[游玩模式] 跟这个国家还没有开战,双击它打开外交面板宣战</source>
        <translation>[Play mode] You are not at war with this nation; double-click it to open its details and declare war</translation>
    </message>
    <message>
        <source>[游玩模式] 已选中目标,点&quot;攻击&quot;按钮锁定后再点一次这块地出手,或直接用技能攻击</source>
        <translation>[Play mode] Target chosen: press &quot;Attack&quot; to lock on, then click this cell again to strike, or attack with an ability</translation>
    </message>
    <message>
        <source>[游玩模式] 这块地没有跟你的领土接壤,只能进攻边境线上贴着的敌方地块</source>
        <translation>[Play mode] This cell does not border your land; you can only attack enemy cells along your border</translation>
    </message>
    <message>
        <source>[游玩模式] 普通攻击还在冷却中,请稍后再试</source>
        <translation>[Play mode] Your attack is on cooldown; try again shortly</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>AI 编程助手</source>
        <translation>AI coding assistant</translation>
    </message>
    <message>
        <source>Ostrevane 开发组</source>
        <translation>The Ostrevane team</translation>
    </message>
    <message>
        <source>欢迎来到Ostrevane</source>
        <translation>Welcome to Ostrevane</translation>
    </message>
    <message>
        <source>这是一个由矿石国家组成的沙盒世界。钻石、煤炭、铁、金……每一种矿石都能建立自己的国家,它们会自己扩张领土、宣战、结盟、求和,整个世界自行运转。你可以站在世界之外随意改造地图、投放国家,也可以亲自接管其中一个国家,带领它争夺天下。</source>
        <translation>A sandbox world of ore nations. Diamond, coal, iron, gold… every ore can found a nation of its own. They grow their land, declare war, form alliances and sue for peace, and the whole world runs by itself. You can stand outside it, reshaping the map and placing nations as you please, or take over one nation yourself and lead it to rule the world.</translation>
    </message>
    <message>
        <source>放置国家</source>
        <translation>Placing nations</translation>
    </message>
    <message>
        <source>在右侧面板选择一种矿石阵营,再点击地图上的空地就能放下它。每种矿石只对应一个国家,无论放置多少次,新放下的格子都归入同一个国家。面板里可以调整笔刷大小,一次放下一大片;切换到擦除模式,则可以把格子抹掉。</source>
        <translation>Pick an ore faction on the panel at the right, then click empty land on the map to place it. Each ore stands for one nation: however often you place it, the new cells join the same nation. The panel sets the brush size, to place a whole patch at once; switch to the eraser to wipe cells away.</translation>
    </message>
    <message>
        <source>外交与战争</source>
        <translation>Diplomacy and war</translation>
    </message>
    <message>
        <source>国家之间的外交完全自动进行:它们相遇后会自己决定结盟、中立还是开战。双击任意一个国家的领土,可以打开它的详情面板,查看人口与领土等数据、它和其他国家的关系,也可以把这个国家从地图上移除。</source>
        <translation>Diplomacy between nations runs entirely by itself: when they meet, they decide on their own whether to ally, stay neutral or go to war. Double-click any nation&apos;s land to open its detail panel, with its population, territory and other figures and its relations with the other nations; there you can also remove the nation from the map.</translation>
    </message>
    <message>
        <source>阵营专属技能</source>
        <translation>Faction abilities</translation>
    </message>
    <message>
        <source>每个阵营都有自己的专属技能:红石会制造TNT炸开敌人的防线,绿宝石能用财富做交易、派出志愿军,铜会慢慢氧化,幽匿甚至能唤来监守者……打开详情面板,就能看到每个阵营技能的具体效果。</source>
        <translation>Every faction has abilities of its own: Redstone makes TNT to blast through enemy lines, Emerald trades with its wealth and sends volunteers, Copper slowly oxidizes, and Sculk can even summon the Warden… Open the detail panel to see exactly what each faction&apos;s abilities do.</translation>
    </message>
    <message>
        <source>游玩模式</source>
        <translation>Play mode</translation>
    </message>
    <message>
        <source>在右侧面板进入游玩模式并点选一个国家,就能亲自指挥它。点击敌方的格子发起进攻,双击其他国家可以宣战、结盟或求和,面板上的技能按钮可以手动释放阵营技能。玩累了,随时退出游玩模式,回到创造者模式。</source>
        <translation>Enter play mode on the panel at the right and pick a nation to command it yourself. Click enemy cells to attack, double-click other nations to declare war, form an alliance or sue for peace, and use the ability buttons on the panel to set off your faction&apos;s abilities by hand. When you have had enough, leave play mode at any time and go back to creator mode.</translation>
    </message>
    <message>
        <source>其它小工具</source>
        <translation>Other tools</translation>
    </message>
    <message>
        <source>屏幕底部的速度条可以调整时间流速,最高可达16倍速;左上角的徽章显示当前是第几次轮回;右侧面板可以重置世界,开启新的轮回;屏幕左边缘的小箭头里藏着外交编辑器,可以直接改写任意两个国家之间的关系。</source>
        <translation>The speed bar at the bottom of the screen sets how fast time runs, up to 16×; the badge at the top left shows the current cycle; the panel at the right resets the world and starts a new cycle; and the small arrow on the left edge of the screen hides the diplomacy editor, which rewrites the relation between any two nations.</translation>
    </message>
    <message>
        <source>去看看%1的个人主页吧</source>
        <translation>Visit %1&apos;s home page</translation>
    </message>
    <message>
        <source>灵感来源:%1
作者:%2
制作:%3
版权最终所有方:%4</source>
        <translation>Inspired by: %1
Author: %2
Made by: %3
All rights held by: %4</translation>
    </message>
    <message>
        <source>灵感来源:%1 · 八种矿石,八种命运</source>
        <translation>Inspired by: %1 · Eight ores, eight fates</translation>
    </message>
    <message>
        <source>Ostrevane · 灵感来自 %1 的矿石世界</source>
        <translation>Ostrevane · inspired by the ore world of %1</translation>
    </message>
    <message>
        <source>灵感来源</source>
        <translation>Inspired by</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>关于本作品</source>
        <translation>About this game</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>← 返回</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>▶ 开始游戏</source>
        <translation>▶ Start game</translation>
    </message>
    <message>
        <source>📂 存档选择</source>
        <translation>📂 Saves</translation>
    </message>
    <message>
        <source>⚙️ 设置</source>
        <translation>⚙️ Settings</translation>
    </message>
    <message>
        <source>💛 致谢名单</source>
        <translation>💛 Credits</translation>
    </message>
    <message>
        <source>📖 新手教程</source>
        <translation>📖 Tutorial</translation>
    </message>
    <message>
        <source>✕ 退出游戏</source>
        <translation>✕ Quit game</translation>
    </message>
    <message>
        <source>选择地图大小</source>
        <translation>Choose map size</translation>
    </message>
    <message>
        <source>迷你地图 %1×%1</source>
        <translation>Tiny map %1×%1</translation>
    </message>
    <message>
        <source>小地图 %1×%1</source>
        <translation>Small map %1×%1</translation>
    </message>
    <message>
        <source>大地图 %1×%1</source>
        <translation>Large map %1×%1</translation>
    </message>
    <message>
        <source>存档</source>
        <translation>Saves</translation>
    </message>
    <message numerus="yes">
        <source>%1 · 第%2次轮回 · %3×%4地图 · %n个国家</source>
        <translation>
            <numerusform>%1 · cycle %2 · %3×%4 map · %n nation</numerusform>
            <numerusform>%1 · cycle %2 · %3×%4 map · %n nations</numerusform>
        </translation>
    </message>
    <message>
        <source>自动存档</source>
        <translation>Autosave</translation>
    </message>
    <message>
        <source>存档位 %1</source>
        <translation>Slot %1</translation>
    </message>
    <message>
        <source>%1 · 读不出来</source>
        <translation>%1 · unreadable</translation>
    </message>
    <message>
        <source>存档文件已损坏。最近的备份:%1</source>
        <translation>The save file is damaged. Newest backup: %1</translation>
    </message>
    <message>
        <source>存档文件已损坏,也没有能读的备份</source>
        <translation>The save file is damaged, and no backup can be read</translation>
    </message>
    <message>
        <source>%1 · 空</source>
        <translation>%1 · empty</translation>
    </message>
    <message>
        <source>还没有存档</source>
        <translation>Nothing saved yet</translation>
    </message>
    <message>
        <source>▶ 加载</source>
        <translation>▶ Load</translation>
    </message>
    <message>
        <source>🗑 删除</source>
        <translation>🗑 Delete</translation>
    </message>
    <message>
        <source>删除这个存档?</source>
        <translation>Delete this save?</translation>
    </message>
    <message>
        <source>确认删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>恢复上一个版本</source>
        <translation>Restore previous version</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>青金石与红石不会发生战争</source>
        <translation>Lapis and Redstone never go to war</translation>
    </message>
    <message>
        <source>打开后这两个阵营之间永远不会有冲突;如果最后地图上只剩它们两家,会触发特殊结局。</source>
        <translation>When on, these two factions never fight; if they are the last two left on the map, a special ending follows.</translation>
    </message>
    <message>
        <source>⌨ 快捷键(世界里按 F1 随时查看)</source>
        <translation>⌨ Keyboard shortcuts (press F1 in the world to see them at any time)</translation>
    </message>
    <message>
        <source>致谢名单</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>作者:%1

灵感来源:%2

制作:%3

版权最终所有方:%4

版本:%5</source>
        <translation>Author: %1

Inspired by: %2

Made by: %3

All rights held by: %4

Version: %5</translation>
    </message>
    <message>
        <source>◂ 左右滑动翻页 ▸</source>
        <translation>◂ Swipe left or right to turn the page ▸</translation>
    </message>
    <message>
        <source>← 上一步</source>
        <translation>← Previous</translation>
    </message>
    <message>
        <source>下一步 →</source>
        <translation>Next →</translation>
    </message>
    <message>
        <source>跳过,返回菜单</source>
        <translation>Skip, back to the menu</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>北栖</source>
        <translation>Beiqi</translation>
    </message>
    <message>
        <source>矿脉旅人</source>
        <translation>Kuangmai Lüren</translation>
    </message>
</context>
<context>
    <name>MapOptionsPanel</name>
    <message>
        <source>▦ 平原</source>
        <translation>▦ Plain</translation>
    </message>
    <message>
        <source>整块方形陆地,和以前一样</source>
        <translation>One square of land, as before</translation>
    </message>
    <message>
        <source>🌍 大陆</source>
        <translation>🌍 Continents</translation>
    </message>
    <message>
        <source>几块被海峡隔开的大陆</source>
        <translation>A few continents parted by straits</translation>
    </message>
    <message>
        <source>🏝 群岛</source>
        <translation>🏝 Islands</translation>
    </message>
    <message>
        <source>许多隔海相望的岛屿</source>
        <translation>Many islands across the sea from each other</translation>
    </message>
    <message>
        <source>⛰ 大岛</source>
        <translation>⛰ Island</translation>
    </message>
    <message>
        <source>一整块大岛,四面环海</source>
        <translation>One large island with sea all around</translation>
    </message>
    <message>
        <source>🌊 环海</source>
        <translation>🌊 Ring</translation>
    </message>
    <message>
        <source>一圈陆地环抱着内海</source>
        <translation>A ring of land around an inland sea</translation>
    </message>
    <message>
        <source>🖼 图片…</source>
        <translation>🖼 Picture…</translation>
    </message>
    <message>
        <source>用画图软件画的地图:不透明、不同于背景色的像素就是陆地</source>
        <translation>A map drawn in a painting program: opaque pixels that differ from the background are land</translation>
    </message>
    <message>
        <source>🗺 地形</source>
        <translation>🗺 Land</translation>
    </message>
    <message>
        <source>陆地占比</source>
        <translation>Land share</translation>
    </message>
    <message>
        <source>种子</source>
        <translation>Seed</translation>
    </message>
    <message>
        <source>换一个新种子</source>
        <translation>Roll a new seed</translation>
    </message>
    <message>
        <source>⚡ 快速开局</source>
        <translation>⚡ Quick start</translation>
    </message>
    <message>
        <source>不放置国家</source>
        <translation>No nations</translation>
    </message>
    <message numerus="yes">
        <source>%n 个国家</source>
        <translation>
            <numerusform>%n nation</numerusform>
            <numerusform>%n nations</numerusform>
        </translation>
    </message>
    <message>
        <source>不选阵营 = 从全部阵营中抽取</source>
        <translation>No faction picked = drawn from all factions</translation>
    </message>
    <message>
        <source>⚔ 所有国家互相开战</source>
        <translation>⚔ All nations at war</translation>
    </message>
    <message>
        <source>🟩 开局填满全部陆地</source>
        <translation>🟩 Fill all the land at start</translation>
    </message>
    <message>
        <source>🧭 更大的地图</source>
        <translation>🧭 Larger maps</translation>
    </message>
    <message>
        <source>1 到 %1 之间的整数</source>
        <translation>A whole number from 1 to %1</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>用自定义的大小开始</source>
        <translation>Start with this size</translation>
    </message>
    <message>
        <source>地图的宽和高要填整数(1 到 %1)</source>
        <translation>The map&apos;s width and height must be whole numbers (1 to %1)</translation>
    </message>
    <message>
        <source>地图的宽和高至少是 1</source>
        <translation>The map&apos;s width and height must be at least 1</translation>
    </message>
    <message>
        <source>地图的宽和高最多是 %1</source>
        <translation>The map&apos;s width and height can be %1 at most</translation>
    </message>
    <message>
        <source>请先选择一张图片</source>
        <translation>Choose a picture first</translation>
    </message>
    <message>
        <source>请输入种子(一个整数)</source>
        <translation>Enter a seed (a whole number)</translation>
    </message>
    <message>
        <source>种子须是 0 到 %1 之间的整数</source>
        <translation>The seed must be a whole number from 0 to %1</translation>
    </message>
    <message>
        <source>🖼 已载入:%1</source>
        <translation>🖼 Loaded: %1</translation>
    </message>
    <message>
        <source>选择一张画好的地图</source>
        <translation>Choose a drawn map</translation>
    </message>
    <message>
        <source>图片 (*.png *.jpg *.jpeg *.webp)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.webp)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>预览 %1×%2 · 陆地 %3%</source>
        <translation>Preview %1×%2 · land %3%</translation>
    </message>
</context>
<context>
    <name>MusicControlPanel</name>
    <message>
        <source>背景音乐</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>⏮ 上一首</source>
        <translation>⏮ Previous</translation>
    </message>
    <message>
        <source>⏸ 暂停</source>
        <translation>⏸ Pause</translation>
    </message>
    <message>
        <source>下一首 ⏭</source>
        <translation>Next ⏭</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>📂 导入本地音频 (mp3 / ogg / wav)</source>
        <translation>📂 Import audio (mp3 / ogg / wav)</translation>
    </message>
    <message>
        <source>(没有可播放的背景音乐)</source>
        <translation>(no music to play)</translation>
    </message>
    <message>
        <source>▶ 继续</source>
        <translation>▶ Play</translation>
    </message>
    <message>
        <source>选择要导入的背景音乐</source>
        <translation>Choose music to import</translation>
    </message>
    <message>
        <source>MP3 音频 (*.mp3)</source>
        <translation>MP3 audio (*.mp3)</translation>
    </message>
    <message>
        <source>OGG 音频 (*.ogg)</source>
        <translation>OGG audio (*.ogg)</translation>
    </message>
    <message>
        <source>WAV 音频 (*.wav)</source>
        <translation>WAV audio (*.wav)</translation>
    </message>
    <message>
        <source>✅ 导入成功: %1</source>
        <translation>✅ Imported: %1</translation>
    </message>
    <message>
        <source>⚠ 导入失败:请选择真正的 mp3/ogg/wav 音频文件(伪装成mp3的视频文件无法直接导入)</source>
        <translation>⚠ Import failed: choose a real mp3/ogg/wav audio file (a video file named .mp3 cannot be imported)</translation>
    </message>
</context>
<context>
    <name>MusicManager</name>
    <message>
        <source>背景音乐1</source>
        <translation>Track 1</translation>
    </message>
    <message>
        <source>背景音乐2</source>
        <translation>Track 2</translation>
    </message>
    <message>
        <source>背景音乐3</source>
        <translation>Track 3</translation>
    </message>
    <message>
        <source>背景音乐4</source>
        <translation>Track 4</translation>
    </message>
    <message>
        <source>背景音乐5</source>
        <translation>Track 5</translation>
    </message>
    <message>
        <source>[MusicManager] 无法加载音频: %1</source>
        <translation>[MusicManager] Cannot load audio: %1</translation>
    </message>
    <message>
        <source>[MusicManager] 不支持的音频格式: %1</source>
        <translation>[MusicManager] Unsupported audio format: %1</translation>
    </message>
    <message>
        <source>[MusicManager] 导入音频失败: %1</source>
        <translation>[MusicManager] Audio import failed: %1</translation>
    </message>
</context>
<context>
    <name>NewWorld</name>
    <message>
        <source>请先选择一张图片</source>
        <translation>Choose a picture first</translation>
    </message>
    <message>
        <source>这张图片缩到%1×%2后没有陆地了</source>
        <translation>This picture has no land left once shrunk to %1×%2</translation>
    </message>
</context>
<context>
    <name>OverviewMap</name>
    <message>
        <source>🌍 主世界</source>
        <translation>🌍 Overworld</translation>
    </message>
    <message>
        <source>🔥 地狱</source>
        <translation>🔥 Nether</translation>
    </message>
    <message>
        <source>🌌 末地</source>
        <translation>🌌 The End</translation>
    </message>
    <message>
        <source>放大或缩小三界地图</source>
        <translation>Enlarge or shrink the map of the three dimensions</translation>
    </message>
    <message>
        <source>🗺 三界地图</source>
        <translation>🗺 Three dimensions</translation>
    </message>
</context>
<context>
    <name>PauseMenu</name>
    <message>
        <source>💾 保存存档</source>
        <translation>💾 Save game</translation>
    </message>
    <message>
        <source>游戏已暂停</source>
        <translation>Game paused</translation>
    </message>
    <message>
        <source>▶ 继续游戏</source>
        <translation>▶ Resume</translation>
    </message>
    <message>
        <source>⚙️ 设置</source>
        <translation>⚙️ Settings</translation>
    </message>
    <message>
        <source>🎬 世界回放</source>
        <translation>🎬 World replay</translation>
    </message>
    <message>
        <source>🏠 返回主菜单</source>
        <translation>🏠 Back to main menu</translation>
    </message>
    <message>
        <source>✕ 退出游戏</source>
        <translation>✕ Quit game</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>☀️ 画面亮度</source>
        <translation>☀️ Brightness</translation>
    </message>
    <message>
        <source>⌨ 快捷键(F1 随时查看)</source>
        <translation>⌨ Keyboard shortcuts (F1 any time)</translation>
    </message>
    <message>
        <source>← 返回</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>已保存!</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
</context>
<context>
    <name>Piglin</name>
    <message>
        <source>猪灵出击!直接占领</source>
        <translation>Piglin strike! Taken outright</translation>
    </message>
    <message>
        <source>[猪灵] %1 的猪灵替国家%2 直接占领了地块%3</source>
        <translation>[Piglin] The piglin at %1 took the cell %3 outright for nation %2</translation>
    </message>
</context>
<context>
    <name>PlayModePanel</name>
    <message>
        <source>🗡 攻击:未锁定</source>
        <translation>🗡 Attack: unlocked</translation>
    </message>
    <message>
        <source>🗡 攻击:已锁定(点交战地块直接出手)</source>
        <translation>🗡 Attack: locked (click to strike)</translation>
    </message>
    <message>
        <source>🎮 进入游玩模式</source>
        <translation>🎮 Enter play mode</translation>
    </message>
    <message>
        <source>点地图上的一个国家即可接管</source>
        <translation>Click a nation on the map to take command</translation>
    </message>
    <message>
        <source>点交战地块先选中目标 · 双击查看详情</source>
        <translation>Click an enemy cell to target it · double-click for details</translation>
    </message>
    <message>
        <source>锁定后,点一块跟你领土接壤的交战敌方地块就会立刻出手进攻(不接壤的够不着);未锁定时点击只选中目标,留给技能攻击用,不会发起进攻。有主动技能的阵营普通攻击每5秒只能用一次(钻石和下界合金没有技能,不受这个限制)。</source>
        <translation>Locked, a click on an enemy cell bordering your land attacks it at once (cells that do not border it are out of reach); unlocked, a click only picks the target for the skill attack. Factions with an active ability attack normally once every 5 seconds (Diamond and Netherite have none and are not limited).</translation>
    </message>
    <message>
        <source>⚡ 技能攻击</source>
        <translation>⚡ Skill attack</translation>
    </message>
    <message>
        <source>对上次点击的交战地块触发技能(冷却20秒)</source>
        <translation>Uses the ability on the enemy cell clicked last (20 s cooldown)</translation>
    </message>
    <message>
        <source>🐷  摆放猪灵</source>
        <translation>🐷  Place piglins</translation>
    </message>
    <message>
        <source>🐷 摆放猪灵</source>
        <translation>🐷 Place a piglin</translation>
    </message>
    <message>
        <source>打开后点一块自己的地块,就在上面放一只独立猪灵(敌人或别国的地盘上放不了);猪灵每隔一阵会自己攻击相邻的交战格子,拿下后走进去;也可以用「猪灵指挥」下令出击。再按一次按钮就退出摆放。</source>
        <translation>Turn it on and click one of your own cells to place a lone piglin there (not on an enemy&apos;s or another nation&apos;s land); now and then a piglin attacks a neighboring enemy cell by itself and moves in when it takes it; &quot;Piglin command&quot; orders it to attack. Press the button again to stop placing.</translation>
    </message>
    <message>
        <source>🐷  猪灵指挥</source>
        <translation>🐷  Piglin command</translation>
    </message>
    <message>
        <source>🐷 命令猪灵出击</source>
        <translation>🐷 Order piglins to attack</translation>
    </message>
    <message>
        <source>对上次点击的交战地块下令:必须跟自己地盘上的猪灵正交相邻才能打,打则必定拿下(冷却8秒)</source>
        <translation>Orders an attack on the enemy cell clicked last: it must be next to a piglin on your land (not diagonally), and then it is always taken (8 s cooldown)</translation>
    </message>
    <message>
        <source>🏛 返回造物主模式</source>
        <translation>🏛 Back to creator mode</translation>
    </message>
    <message>
        <source>💧  青金石技能</source>
        <translation>💧  Lapis abilities</translation>
    </message>
    <message>
        <source>释放水(选3格)</source>
        <translation>Pour water (pick 3 cells)</translation>
    </message>
    <message>
        <source>[游玩模式] 释放水还在冷却中</source>
        <translation>[Play mode] Pour water is still on cooldown</translation>
    </message>
    <message>
        <source>☔ 控制天气(召唤降雨)</source>
        <translation>☔ Control weather (rain)</translation>
    </message>
    <message>
        <source>[游玩模式] 控制天气还在冷却中,或者天上正下着雨/Weather自身还没转好</source>
        <translation>[Play mode] Control weather is still on cooldown, or it is raining, or the weather has not turned yet</translation>
    </message>
    <message>
        <source>[游玩模式] 目前没有可以附魔的盟友</source>
        <translation>[Play mode] No ally to enchant right now</translation>
    </message>
    <message>
        <source>[游玩模式] 附魔还在冷却中</source>
        <translation>[Play mode] Enchanting is still on cooldown</translation>
    </message>
    <message>
        <source>📖 锋利</source>
        <translation>📖 Sharpness</translation>
    </message>
    <message>
        <source>📖 保护</source>
        <translation>📖 Protection</translation>
    </message>
    <message>
        <source>选中盟友后二选一附魔,冷却40秒</source>
        <translation>Pick an ally, then one of the two enchantments; 40 s cooldown</translation>
    </message>
    <message>
        <source>🛡 迅捷潜行</source>
        <translation>🛡 Swift Sneak</translation>
    </message>
    <message>
        <source>[游玩模式] 目前没有可以附魔迅捷潜行的盟友</source>
        <translation>[Play mode] No ally to give Swift Sneak right now</translation>
    </message>
    <message>
        <source>[游玩模式] 迅捷潜行储备已经用光,等它回一点再试</source>
        <translation>[Play mode] No Swift Sneak charges left; wait for one to come back</translation>
    </message>
    <message>
        <source>幽匿块的克星:给上面选中的盟友附上2分钟迅捷潜行,这期间幽匿块不能对它用两个特殊技能,只能普通攻击;最多存6次,每用掉一次过1分钟回来一次,不受技能冷却影响。</source>
        <translation>Sculk&apos;s bane: gives the ally picked above Swift Sneak for 2 minutes, when Sculk cannot use its two special abilities on it, only normal attacks. Up to 6 charges; each one used comes back after 1 minute, apart from the ability cooldown.</translation>
    </message>
    <message>
        <source>🔥  煤炭技能</source>
        <translation>🔥  Coal ability</translation>
    </message>
    <message>
        <source>释放岩浆(选1格,冷却30秒)</source>
        <translation>Pour lava (1 cell, 30 s cooldown)</translation>
    </message>
    <message>
        <source>[游玩模式] 释放岩浆还在冷却中</source>
        <translation>[Play mode] Pour lava is still on cooldown</translation>
    </message>
    <message>
        <source>💚  绿宝石技能</source>
        <translation>💚  Emerald ability</translation>
    </message>
    <message>
        <source>🤝 派遣志愿军</source>
        <translation>🤝 Send volunteers</translation>
    </message>
    <message>
        <source>[游玩模式] 目前没有正在打仗、可以支援的盟友</source>
        <translation>[Play mode] No ally at war to support right now</translation>
    </message>
    <message>
        <source>[游玩模式] 派遣志愿军还在冷却中</source>
        <translation>[Play mode] Send volunteers is still on cooldown</translation>
    </message>
    <message>
        <source>选一个正在打仗的盟友支援,受援地块攻击+45%持续20秒,冷却25秒(只列出正在打仗的盟友)</source>
        <translation>Support an ally at war: its cells get +45% attack for 20 s; 25 s cooldown (only allies at war are listed)</translation>
    </message>
    <message>
        <source>🌌  紫珀块技能</source>
        <translation>🌌  Purpur ability</translation>
    </message>
    <message>
        <source>💥 末地水晶</source>
        <translation>💥 End Crystal</translation>
    </message>
    <message>
        <source>[游玩模式] 末地水晶还在冷却中,或者没有贴着地图边缘基岩的地块可以引爆</source>
        <translation>[Play mode] End Crystal is still on cooldown, or no cell touches the bedrock at the map&apos;s edge</translation>
    </message>
    <message>
        <source>挑一块贴着地图边缘基岩的自己地块引爆,拿下它周围4×4的地;没有这样的边境地块就什么也不做;冷却25秒。紫颂果技能就是上面的⚡技能攻击,冷却另算。</source>
        <translation>Blows up one of your cells touching the bedrock at the map&apos;s edge and takes the 4×4 around it; does nothing without such a border cell; 25 s cooldown. The Chorus Fruit ability is the ⚡ skill attack above, with its own cooldown.</translation>
    </message>
    <message>
        <source>🕳️  幽匿块技能</source>
        <translation>🕳️  Sculk abilities</translation>
    </message>
    <message>
        <source>😱 幽匿尖啸体</source>
        <translation>😱 Sculk Shrieker</translation>
    </message>
    <message>
        <source>🌿 幽匿催发体</source>
        <translation>🌿 Sculk Catalyst</translation>
    </message>
    <message>
        <source>两个都打上次点击的交战敌方地块。尖啸体召来监守者踏平4×4(16格),冷却2分钟;催发体让幽匿脉络爬满敌方领土,5秒后据为己有,爬满的格数是最近1分钟全图被占领格数的70%,冷却半分钟;两个各冷却各的。</source>
        <translation>Both strike the enemy cell clicked last. The Shrieker calls the Warden to flatten 4×4 (16 cells), 2 min cooldown; the Catalyst spreads sculk veins over enemy land and takes it 5 s later, as many cells as 70% of those captured on the whole map in the last minute, 30 s cooldown. Each has its own cooldown.</translation>
    </message>
    <message>
        <source>🎮 正在操控: %1</source>
        <translation>🎮 Commanding: %1</translation>
    </message>
    <message>
        <source>👉 点地图上的一个国家…</source>
        <translation>👉 Click a nation on the map…</translation>
    </message>
    <message>
        <source>🐷 冷却中 %1s</source>
        <translation>🐷 Cooldown %1s</translation>
    </message>
    <message>
        <source>⚡ 冷却中 %1s</source>
        <translation>⚡ Cooldown %1s</translation>
    </message>
    <message>
        <source>🗡 普通攻击冷却中 %1s</source>
        <translation>🗡 Attack cooldown %1s</translation>
    </message>
    <message numerus="yes">
        <source>💧 选点中(剩%n格,点此取消)</source>
        <translation>
            <numerusform>💧 %n cell left (click to cancel)</numerusform>
            <numerusform>💧 %n cells left (click to cancel)</numerusform>
        </translation>
    </message>
    <message>
        <source>💧 释放水(选3格)</source>
        <translation>💧 Pour water (pick 3 cells)</translation>
    </message>
    <message>
        <source>💧 冷却中 %1s</source>
        <translation>💧 Cooldown %1s</translation>
    </message>
    <message>
        <source>📖 冷却%1s</source>
        <translation>📖 Cooldown %1s</translation>
    </message>
    <message>
        <source>🛡 迅捷潜行 (%1/6)</source>
        <translation>🛡 Swift Sneak (%1/6)</translation>
    </message>
    <message>
        <source>☔ 降雨中…</source>
        <translation>☔ Raining…</translation>
    </message>
    <message>
        <source>☔ 冷却中 %1s</source>
        <translation>☔ Cooldown %1s</translation>
    </message>
    <message>
        <source>🔥 选点中(点此取消)</source>
        <translation>🔥 Picking (click to cancel)</translation>
    </message>
    <message>
        <source>🔥 释放岩浆(选1格)</source>
        <translation>🔥 Pour lava (pick 1 cell)</translation>
    </message>
    <message>
        <source>🔥 冷却中 %1s</source>
        <translation>🔥 Cooldown %1s</translation>
    </message>
    <message>
        <source>🤝 冷却中 %1s</source>
        <translation>🤝 Cooldown %1s</translation>
    </message>
    <message>
        <source>💥 冷却中 %1s</source>
        <translation>💥 Cooldown %1s</translation>
    </message>
    <message>
        <source>😱 冷却中 %1s</source>
        <translation>😱 Cooldown %1s</translation>
    </message>
    <message>
        <source>🌿 冷却中 %1s</source>
        <translation>🌿 Cooldown %1s</translation>
    </message>
</context>
<context>
    <name>PlayerMode</name>
    <message>
        <source>[游玩模式] 开始操控国家%1(%2)</source>
        <translation>[Play mode] Now commanding nation %1 (%2)</translation>
    </message>
    <message>
        <source>[游玩模式] 返回造物主模式</source>
        <translation>[Play mode] Back to creator mode</translation>
    </message>
    <message>
        <source>[外交] 增进关系,当前好感度: %1</source>
        <translation>[Diplomacy] Relations improved; favor is now %1</translation>
    </message>
    <message>
        <source>[外交] 破坏关系,当前好感度: %1</source>
        <translation>[Diplomacy] Relations worsened; favor is now %1</translation>
    </message>
    <message numerus="yes">
        <source>[技能] 青金石国家%1 在%2 落地一格水源,还剩%n格待选</source>
        <translation>
            <numerusform>[Ability] Lapis nation %1 poured water at %2; %n cell left to pick</numerusform>
            <numerusform>[Ability] Lapis nation %1 poured water at %2; %n cells left to pick</numerusform>
        </translation>
    </message>
    <message>
        <source>[技能] 煤炭国家%1 在%2 释放了一格岩浆</source>
        <translation>[Ability] Coal nation %1 poured lava at %2</translation>
    </message>
    <message>
        <source>锋利(攻击+220%)</source>
        <translation>Sharpness (attack +220%)</translation>
    </message>
    <message>
        <source>保护(防御+220%)</source>
        <translation>Protection (defense +220%)</translation>
    </message>
    <message>
        <source>青金石附魔: %1 ×%2</source>
        <translation>Lapis enchantment: %1 ×%2</translation>
    </message>
    <message numerus="yes">
        <source>[技能] 青金石国家%1 用附魔书(%2)支援了盟友国家%3,覆盖%n格</source>
        <translation>
            <numerusform>[Ability] Lapis nation %1 used an enchanted book (%2) on its ally nation %3, covering %n cell</numerusform>
            <numerusform>[Ability] Lapis nation %1 used an enchanted book (%2) on its ally nation %3, covering %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>☔ 召唤降雨!</source>
        <translation>☔ Rain summoned!</translation>
    </message>
    <message>
        <source>[技能] 青金石国家%1 手动召唤了一场降雨</source>
        <translation>[Ability] Lapis nation %1 summoned a rain</translation>
    </message>
    <message>
        <source>绿宝石志愿军支援! 攻击+45%</source>
        <translation>Emerald volunteers! Attack +45%</translation>
    </message>
    <message>
        <source>[志愿军] 玩家绿宝石国家%1 手动派遣志愿军支援盟友国家%2</source>
        <translation>[Volunteers] The player&apos;s Emerald nation %1 sends volunteers to its ally nation %2</translation>
    </message>
    <message>
        <source>[志愿军] 国家%1 为感谢志愿军相助,割让了一块地给绿宝石国家%2</source>
        <translation>[Volunteers] Nation %1 thanks the volunteers with a piece of land for Emerald nation %2</translation>
    </message>
    <message>
        <source>💥 末地水晶爆炸!占领4×4</source>
        <translation>💥 End Crystal explodes! Takes 4×4</translation>
    </message>
    <message>
        <source>末地水晶爆炸</source>
        <translation>End Crystal explosion</translation>
    </message>
    <message>
        <source>[技能] 玩家紫珀块国家%1 在%2 手动引爆末地水晶</source>
        <translation>[Ability] The player&apos;s Purpur nation %1 set off an End Crystal at %2</translation>
    </message>
    <message>
        <source>[猪灵] 在%1 摆放了一只独立猪灵</source>
        <translation>[Piglin] Placed an independent piglin at %1</translation>
    </message>
    <message>
        <source>[猪灵] 这里放不了猪灵:游玩模式下只能摆在自己的领土上,而且这一格不能已经有猪灵了</source>
        <translation>[Piglin] A piglin cannot go here: in play mode it goes only on your own land, on a cell without a piglin</translation>
    </message>
    <message>
        <source>[猪灵] 这里放不了猪灵:得点一块已经有国家的地块,而且这一格不能已经有猪灵了</source>
        <translation>[Piglin] A piglin cannot go here: pick a cell a nation holds that has no piglin yet</translation>
    </message>
</context>
<context>
    <name>QuickStart</name>
    <message>
        <source>国家数量须在%1到%2之间</source>
        <translation>The number of nations must be from %1 to %2</translation>
    </message>
    <message numerus="yes">
        <source>选择的阵营不够%n个国家</source>
        <translation>
            <numerusform>Not enough factions chosen for %n nation</numerusform>
            <numerusform>Not enough factions chosen for %n nations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>空地不够%n个国家</source>
        <translation>
            <numerusform>Not enough empty land for %n nation</numerusform>
            <numerusform>Not enough empty land for %n nations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>陆地放不下%n个相距至少%1格的国家</source>
        <translation>
            <numerusform>The land cannot hold %n nation at least %1 cells apart</numerusform>
            <numerusform>The land cannot hold %n nations at least %1 cells apart</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Reactions</name>
    <message>
        <source>[反应] 岩浆与水在%1相遇,生成了新的黑曜石地块</source>
        <translation>[Reaction] Lava met water at %1 and made a new obsidian cell</translation>
    </message>
    <message numerus="yes">
        <source>[反应] 灵魂沙的领土与煤炭的岩浆相遇,剧烈爆炸!周围4×4范围内%n格地块被夷平</source>
        <translation>
            <numerusform>[Reaction] Soul Sand&apos;s land met Coal&apos;s lava and exploded! %n cell in the 4×4 around was leveled</numerusform>
            <numerusform>[Reaction] Soul Sand&apos;s land met Coal&apos;s lava and exploded! %n cells in the 4×4 around were leveled</numerusform>
        </translation>
    </message>
    <message>
        <source>😭 黑曜石在雨中渐渐化为哭泣的黑曜石!</source>
        <translation>😭 The rain turns Obsidian into Crying Obsidian!</translation>
    </message>
    <message>
        <source>[天气] 黑曜石在%1 被雨水浸润,质变成了哭泣的黑曜石,并入国家%2</source>
        <translation>[Weather] The obsidian at %1 was soaked by the rain, turned into Crying Obsidian and joined nation %2</translation>
    </message>
    <message numerus="yes">
        <source>[反应] 哭泣的黑曜石国家%1 被煤炭的烈焰重新点燃,全境%n格瞬间打回原形,变回普通黑曜石国家%2</source>
        <translation>
            <numerusform>[Reaction] Coal&apos;s fire set Crying Obsidian nation %1 alight: its %n cell turned back at once into plain Obsidian nation %2</numerusform>
            <numerusform>[Reaction] Coal&apos;s fire set Crying Obsidian nation %1 alight: all its %n cells turned back at once into plain Obsidian nation %2</numerusform>
        </translation>
    </message>
    <message>
        <source>💎 煤炭在地狱渐渐化为钻石!</source>
        <translation>💎 The Nether turns Coal into Diamond!</translation>
    </message>
    <message>
        <source>[地狱] 煤炭块在%1 经过地狱高温洗礼,质变成了钻石块,并入钻石国家%2</source>
        <translation>[Nether] The coal at %1 was baked in the Nether&apos;s heat, turned into Diamond and joined Diamond nation %2</translation>
    </message>
</context>
<context>
    <name>ReplayPainter</name>
    <message>
        <source>🌍 主世界</source>
        <translation>🌍 Overworld</translation>
    </message>
    <message>
        <source>🔥 地狱</source>
        <translation>🔥 Nether</translation>
    </message>
    <message>
        <source>🌌 末地</source>
        <translation>🌌 The End</translation>
    </message>
</context>
<context>
    <name>ReplaySave</name>
    <message>
        <source>回放有%1帧,最多%2</source>
        <translation>the replay has %1 frames, at most %2</translation>
    </message>
    <message>
        <source>回放有%1字节,最多%2</source>
        <translation>the replay has %1 bytes, at most %2</translation>
    </message>
    <message>
        <source>不是对象</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>%1 太多</source>
        <translation>too many %1</translation>
    </message>
    <message>
        <source>%1 第%2项</source>
        <translation>%1 item %2</translation>
    </message>
    <message>
        <source>%1 太大</source>
        <translation>%1 too large</translation>
    </message>
    <message>
        <source>%1 的顺序或内容</source>
        <translation>the order or content of %1</translation>
    </message>
</context>
<context>
    <name>ReplayView</name>
    <message>
        <source>🎬 世界回放</source>
        <translation>🎬 World replay</translation>
    </message>
    <message>
        <source>🌍 主世界</source>
        <translation>🌍 Overworld</translation>
    </message>
    <message>
        <source>🔥 地狱</source>
        <translation>🔥 Nether</translation>
    </message>
    <message>
        <source>🌌 末地</source>
        <translation>🌌 The End</translation>
    </message>
    <message>
        <source>🗺 三界并排</source>
        <translation>🗺 All three</translation>
    </message>
    <message>
        <source>🎞 导出视频</source>
        <translation>🎞 Export video</translation>
    </message>
    <message>
        <source>还没有录下的画面:让世界运行一会儿再来</source>
        <translation>Nothing recorded yet: let the world run for a while, then come back</translation>
    </message>
    <message>
        <source>国家 %1</source>
        <translation>Nation %1</translation>
    </message>
    <message>
        <source>无主之地</source>
        <translation>unclaimed land</translation>
    </message>
    <message>
        <source>虚空</source>
        <translation>void</translation>
    </message>
</context>
<context>
    <name>RightPanel</name>
    <message>
        <source>🔥 地狱阵营</source>
        <translation>🔥 Nether factions</translation>
    </message>
    <message>
        <source>🌌 末地阵营</source>
        <translation>🌌 End factions</translation>
    </message>
    <message>
        <source>🕳️ 深暗阵营</source>
        <translation>🕳️ Deep Dark factions</translation>
    </message>
    <message>
        <source>⛏ 矿石阵营</source>
        <translation>⛏ Ore factions</translation>
    </message>
    <message>
        <source>↶ 撤销</source>
        <translation>↶ Undo</translation>
    </message>
    <message>
        <source>↷ 重做</source>
        <translation>↷ Redo</translation>
    </message>
    <message>
        <source>选择国家 / 放置</source>
        <translation>Choose a nation to place</translation>
    </message>
    <message>
        <source>点击阵营后,在地图空地上点击放置</source>
        <translation>Click a faction, then click empty land on the map to place it</translation>
    </message>
    <message>
        <source>🌀 传送门</source>
        <translation>🌀 Portals</translation>
    </message>
    <message>
        <source>  地狱传送门(4×5)</source>
        <translation>  Nether portal (4×5)</translation>
    </message>
    <message>
        <source>选中后点击地图,以所点格子为左上角放置一座4×5的地狱传送门;可以贴着或跨过地图边缘放,基岩会自动重新包住陆地。传送门连通主世界与地狱,点击它即可伴随过场来回穿梭;双击国家打开详情面板,可以让整个国家前往另一个维度。</source>
        <translation>Select it, then click the map to place a 4×5 Nether portal with the clicked cell as its top left corner; it may touch or cross the map&apos;s edge, and the bedrock wraps the land again. A portal joins the Overworld and the Nether: click it to cross over with a short scene. Double-click a nation to open its details, where the whole nation can go to the other dimension.</translation>
    </message>
    <message>
        <source>  末地传送门(5×5)</source>
        <translation>  End portal (5×5)</translation>
    </message>
    <message>
        <source>选中后点击地图,以所点格子为左上角放置一座5×5的末地传送门(每边三块框架围着3×3的传送门);它连通主世界与末地,点击即可伴随过场穿梭。末地是独立的维度,不与地狱相通,玩法和主世界一样,没有特殊效果;整个国家可以从详情面板前往末地,但只有领土靠近末地传送门的国家才行。</source>
        <translation>Select it, then click the map to place a 5×5 End portal with the clicked cell as its top left corner (three frame blocks a side around a 3×3 portal); it joins the Overworld and the End: click it to cross over with a short scene. The End is a dimension of its own, not joined to the Nether, and plays like the Overworld with no special effects; a whole nation can go there from its details, but only one with land near an End portal.</translation>
    </message>
    <message>
        <source>🗑 清除所有传送门</source>
        <translation>🗑 Clear all portals</translation>
    </message>
    <message>
        <source>🐷 猪灵</source>
        <translation>🐷 Piglins</translation>
    </message>
    <message>
        <source>  摆放猪灵</source>
        <translation>  Place a piglin</translation>
    </message>
    <message>
        <source>点击任意一块有国家的地块(敌我皆可),在上面放一只独立猪灵。猪灵没有自己的阵营,听命于所在地块的主人,地块易手它也跟着易主;它每隔一阵会自己攻击相邻的交战格子,而且这种攻击不比攻防,必定拿下。</source>
        <translation>Click any cell a nation holds (any nation) to place a lone piglin on it. A piglin has no faction of its own: it obeys the owner of its cell and changes sides when the cell does; now and then it attacks a neighboring enemy cell by itself, and that attack ignores attack and defense and always takes the cell.</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>🧹 擦除模式(点击清除格子)</source>
        <translation>🧹 Eraser (click to clear cells)</translation>
    </message>
    <message>
        <source>杂项</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>  草方块(清空为空地)</source>
        <translation>  Grass block (clear to empty)</translation>
    </message>
    <message>
        <source>跟随笔刷大小:范围内被国家占着的格子变回可以再次占领的空地,范围内基岩外的荒野并入地图,基岩会重新包住它。</source>
        <translation>Follows the brush size: cells a nation holds in its reach become empty land that can be taken again, and wild land beyond the bedrock joins the map, with the bedrock wrapping it again.</translation>
    </message>
    <message>
        <source>  消除草方块(收回边界)</source>
        <translation>  Remove grass (pull edge in)</translation>
    </message>
    <message>
        <source>点击草方块工具造出的空地,把它还给荒野(基岩会重新包住);有国家占着的格子不能直接消除,要先用草方块工具把它清空。</source>
        <translation>Click empty land made with the grass block tool to give it back to the wild (the bedrock wraps it again); a cell a nation holds cannot be removed directly: clear it with the grass block tool first.</translation>
    </message>
    <message>
        <source>🖌 笔刷大小: %1×%2</source>
        <translation>🖌 Brush size: %1×%2</translation>
    </message>
    <message>
        <source>笔刷大小同时影响放置和擦除的范围</source>
        <translation>The brush size sets the reach of placing and erasing</translation>
    </message>
    <message>
        <source>🌑 重置世界</source>
        <translation>🌑 Reset world</translation>
    </message>
    <message>
        <source>清空整张地图,基岩覆盖5秒后进入下一次轮回</source>
        <translation>Clears the whole map; bedrock covers it for 5 s, then the next cycle begins</translation>
    </message>
    <message>
        <source>提示: 双击已有国家可查看详情面板,详情面板里可以整国移除。</source>
        <translation>Tip: double-click a nation to open its details, where the whole nation can be removed.</translation>
    </message>
</context>
<context>
    <name>SaveManager</name>
    <message>
        <source>[存档] 已删除槽位%1</source>
        <translation>[Save] Deleted slot %1</translation>
    </message>
    <message>
        <source>[存档] 槽位%1已恢复上一个版本</source>
        <translation>[Save] Slot %1 is back to its previous version</translation>
    </message>
    <message>
        <source>恢复存档失败: 槽位%1</source>
        <translation>Could not restore the save: slot %1</translation>
    </message>
    <message>
        <source>存档有%1字节,最多%2</source>
        <translation>the save has %1 bytes, at most %2</translation>
    </message>
    <message>
        <source>存档有%1个对象和数组,最多%2</source>
        <translation>the save has %1 objects and arrays, at most %2</translation>
    </message>
    <message>
        <source>存档有%1个逗号,最多%2</source>
        <translation>the save has %1 commas, at most %2</translation>
    </message>
    <message>
        <source>[存档] 已自动保存</source>
        <translation>[Save] Autosaved</translation>
    </message>
    <message>
        <source>自动存档失败,世界超出了存档能读回的大小(%1),上一个自动存档保持不变</source>
        <translation>Autosave failed: the world is larger than a save can read back (%1); the last autosave is unchanged</translation>
    </message>
    <message>
        <source>读档失败,存档文件打不开</source>
        <translation>Load failed: the save file cannot be opened</translation>
    </message>
    <message>
        <source>读档失败,存档格式不对</source>
        <translation>Load failed: the save file is not in the right format</translation>
    </message>
    <message>
        <source>读档: 存档里的历史记录不对(%1),历史从这次读档重新开始记录</source>
        <translation>Load: the save&apos;s history is invalid (%1); the history starts over from this load</translation>
    </message>
    <message>
        <source>读档: 存档里的回放不对(%1),回放从这次读档重新开始记录</source>
        <translation>Load: the save&apos;s replay is invalid (%1); the replay starts over from this load</translation>
    </message>
    <message>
        <source>[存档] 已从自动存档读取存档</source>
        <translation>[Save] Loaded the autosave</translation>
    </message>
    <message>
        <source>[存档] 已从槽位%1读取存档</source>
        <translation>[Save] Loaded slot %1</translation>
    </message>
    <message>
        <source>存档写入失败: %1</source>
        <translation>Could not write the save: %1</translation>
    </message>
    <message>
        <source>主世界</source>
        <translation>Overworld</translation>
    </message>
    <message>
        <source>下界</source>
        <translation>Nether</translation>
    </message>
    <message>
        <source>末地</source>
        <translation>End</translation>
    </message>
    <message>
        <source>%1的土地有%2格,最多%3</source>
        <translation>the %1 has %2 cells of land, at most %3</translation>
    </message>
    <message>
        <source>%1的土地离原点超过%2格</source>
        <translation>the %1&apos;s land lies more than %2 cells from the origin</translation>
    </message>
    <message>
        <source>%1有%2个,最多%3</source>
        <translation>%2 %1, at most %3</translation>
    </message>
    <message>
        <source>下界传送门</source>
        <translation>Nether portals</translation>
    </message>
    <message>
        <source>末地传送门</source>
        <translation>End portals</translation>
    </message>
    <message>
        <source>猪灵</source>
        <translation>piglins</translation>
    </message>
    <message>
        <source>国家记录</source>
        <translation>nation records</translation>
    </message>
    <message>
        <source>国家关系</source>
        <translation>nation relations</translation>
    </message>
    <message>
        <source>编年史条目</source>
        <translation>chronicle entries</translation>
    </message>
    <message>
        <source>创建存档目录失败: %1</source>
        <translation>Could not create the saves folder: %1</translation>
    </message>
    <message>
        <source>存档失败,世界超出了存档能读回的大小(%1),原来的存档保持不变</source>
        <translation>Save failed: the world is larger than a save can read back (%1); the existing save is unchanged</translation>
    </message>
    <message>
        <source>[存档] 已保存到槽位%1</source>
        <translation>[Save] Saved to slot %1</translation>
    </message>
    <message>
        <source>存档备份失败: %1</source>
        <translation>Could not back up the save: %1</translation>
    </message>
</context>
<context>
    <name>Sculk</name>
    <message>
        <source>[技能] 幽匿脉络在%1 蔓延完成,原属国家%2 的地块被幽匿块国家%3 吞噬</source>
        <translation>[Ability] The sculk vein at %1 has spread: the cell of nation %2 is consumed by Sculk nation %3</translation>
    </message>
</context>
<context>
    <name>ShortcutHelp</name>
    <message>
        <source>⌨ 快捷键</source>
        <translation>⌨ Keyboard shortcuts</translation>
    </message>
    <message>
        <source>按 F1、? 或 Esc 关闭;输入文字时快捷键不起作用</source>
        <translation>F1, ? or Esc closes this; keys do nothing while you type text</translation>
    </message>
</context>
<context>
    <name>Shortcuts</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>镜头</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>造物工具</source>
        <translation>Creator tools</translation>
    </message>
    <message>
        <source>游玩模式</source>
        <translation>Play mode</translation>
    </message>
    <message>
        <source>显示/关闭快捷键帮助</source>
        <translation>Show/hide the key list</translation>
    </message>
    <message>
        <source>打开/关闭暂停菜单</source>
        <translation>Open/close the pause menu</translation>
    </message>
    <message>
        <source>快速保存到存档 1</source>
        <translation>Quick save to slot 1</translation>
    </message>
    <message>
        <source>读取存档 1</source>
        <translation>Load slot 1</translation>
    </message>
    <message>
        <source>读取自动存档</source>
        <translation>Load the autosave</translation>
    </message>
    <message>
        <source>撤销上一步编辑</source>
        <translation>Undo the last edit</translation>
    </message>
    <message>
        <source>重做撤销的编辑</source>
        <translation>Redo an undone edit</translation>
    </message>
    <message>
        <source>打开/关闭世界编年史</source>
        <translation>Open/close the world chronicle</translation>
    </message>
    <message>
        <source>展开/收起外交编辑</source>
        <translation>Show/hide the diplomacy editor</translation>
    </message>
    <message>
        <source>展开/收起工具面板</source>
        <translation>Show/hide the tool palette</translation>
    </message>
    <message>
        <source>全屏/窗口</source>
        <translation>Fullscreen/window</translation>
    </message>
    <message>
        <source>截图保存到图片文件夹</source>
        <translation>Screenshot to the Pictures folder</translation>
    </message>
    <message>
        <source>暂停/继续</source>
        <translation>Pause/resume</translation>
    </message>
    <message>
        <source>1× 速度</source>
        <translation>1× speed</translation>
    </message>
    <message>
        <source>2× 速度</source>
        <translation>2× speed</translation>
    </message>
    <message>
        <source>4× 速度</source>
        <translation>4× speed</translation>
    </message>
    <message>
        <source>8× 速度</source>
        <translation>8× speed</translation>
    </message>
    <message>
        <source>16× 速度</source>
        <translation>16× speed</translation>
    </message>
    <message>
        <source>加快一档</source>
        <translation>One step faster</translation>
    </message>
    <message>
        <source>减慢一档</source>
        <translation>One step slower</translation>
    </message>
    <message>
        <source>放大(也可用滚轮)</source>
        <translation>Zoom in (or the wheel)</translation>
    </message>
    <message>
        <source>缩小(也可用滚轮)</source>
        <translation>Zoom out (or the wheel)</translation>
    </message>
    <message>
        <source>镜头左移</source>
        <translation>Camera left</translation>
    </message>
    <message>
        <source>镜头右移</source>
        <translation>Camera right</translation>
    </message>
    <message>
        <source>镜头上移</source>
        <translation>Camera up</translation>
    </message>
    <message>
        <source>镜头下移</source>
        <translation>Camera down</translation>
    </message>
    <message>
        <source>穿过眼前的传送门,切换所看的维度</source>
        <translation>Go through the portal in view to another dimension</translation>
    </message>
    <message>
        <source>进入/退出游玩模式</source>
        <translation>Enter/leave play mode</translation>
    </message>
    <message>
        <source>锁定/解除攻击</source>
        <translation>Lock/unlock attack</translation>
    </message>
    <message>
        <source>技能攻击选中的敌方格子</source>
        <translation>Skill attack on the targeted enemy cell</translation>
    </message>
    <message>
        <source>阵营技能一</source>
        <translation>Faction ability 1</translation>
    </message>
    <message>
        <source>阵营技能二</source>
        <translation>Faction ability 2</translation>
    </message>
    <message>
        <source>阵营技能三</source>
        <translation>Faction ability 3</translation>
    </message>
    <message>
        <source>矿石阵营(再按切到下一个)</source>
        <translation>Ore factions (repeat to cycle)</translation>
    </message>
    <message>
        <source>地狱阵营(再按切到下一个)</source>
        <translation>Nether factions (repeat to cycle)</translation>
    </message>
    <message>
        <source>末地阵营(再按切到下一个)</source>
        <translation>End factions (repeat to cycle)</translation>
    </message>
    <message>
        <source>深暗阵营(再按切到下一个)</source>
        <translation>Deep Dark factions (repeat to cycle)</translation>
    </message>
    <message>
        <source>阵营列表的下一个</source>
        <translation>Next faction in the list</translation>
    </message>
    <message>
        <source>阵营列表的上一个</source>
        <translation>Previous faction in the list</translation>
    </message>
    <message>
        <source>擦除模式</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>草方块(清空为空地)</source>
        <translation>Grass block (clear to empty)</translation>
    </message>
    <message>
        <source>消除草方块(收回边界)</source>
        <translation>Remove grass (pull edge in)</translation>
    </message>
    <message>
        <source>地狱传送门</source>
        <translation>Nether portal</translation>
    </message>
    <message>
        <source>末地传送门</source>
        <translation>End portal</translation>
    </message>
    <message>
        <source>清除所有传送门</source>
        <translation>Clear all portals</translation>
    </message>
    <message>
        <source>摆放猪灵</source>
        <translation>Place a piglin</translation>
    </message>
    <message>
        <source>笔刷缩小</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>笔刷放大</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>%1(快捷键 %2)</source>
        <translation>%1 (key: %2)</translation>
    </message>
</context>
<context>
    <name>Tooltips</name>
    <message>
        <source>暂停世界,国家停止发展</source>
        <translation>Pause the world; nations stop growing</translation>
    </message>
    <message>
        <source>正常速度</source>
        <translation>Normal speed</translation>
    </message>
    <message>
        <source>两倍速度</source>
        <translation>Double speed</translation>
    </message>
    <message>
        <source>四倍速度</source>
        <translation>Four times the speed</translation>
    </message>
    <message>
        <source>八倍速度</source>
        <translation>Eight times the speed</translation>
    </message>
    <message>
        <source>十六倍速度</source>
        <translation>Sixteen times the speed</translation>
    </message>
    <message>
        <source>放大地图</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小地图</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>镜头向左移</source>
        <translation>Move the camera left</translation>
    </message>
    <message>
        <source>镜头向右移</source>
        <translation>Move the camera right</translation>
    </message>
    <message>
        <source>打开暂停菜单:保存、设置、返回主菜单</source>
        <translation>Open the pause menu: save, settings, back to the main menu</translation>
    </message>
    <message>
        <source>打开世界编年史:战争、和平、联盟与国家,可按类别筛选</source>
        <translation>Open the world chronicle: wars, peace, alliances and nations, filtered by kind</translation>
    </message>
    <message>
        <source>关闭编年史</source>
        <translation>Close the chronicle</translation>
    </message>
    <message>
        <source>查看世界历史图表:领土、人口、战争与结盟</source>
        <translation>World history charts: land, population, wars and alliances</translation>
    </message>
    <message>
        <source>各国领土占比随时间的变化</source>
        <translation>Each nation&apos;s share of land over time</translation>
    </message>
    <message>
        <source>各国人口随时间的变化</source>
        <translation>Each nation&apos;s population over time</translation>
    </message>
    <message>
        <source>各国领土格数随时间的变化</source>
        <translation>Each nation&apos;s cells over time</translation>
    </message>
    <message>
        <source>把图表存成 PNG 图片</source>
        <translation>Save the chart as a PNG picture</translation>
    </message>
    <message>
        <source>把各国的历史数据存成 CSV 表格</source>
        <translation>Save the nations&apos; history as a CSV table</translation>
    </message>
    <message>
        <source>显示全部国家</source>
        <translation>Show every nation</translation>
    </message>
    <message>
        <source>隐藏全部国家,再逐个勾选</source>
        <translation>Hide every nation, then tick them one by one</translation>
    </message>
    <message>
        <source>关闭历史图表</source>
        <translation>Close the history charts</translation>
    </message>
    <message>
        <source>世界回放:从头看整个世界的领土变迁</source>
        <translation>World replay: watch the whole world&apos;s land change from the start</translation>
    </message>
    <message>
        <source>回放主世界</source>
        <translation>Replay the Overworld</translation>
    </message>
    <message>
        <source>回放地狱</source>
        <translation>Replay the Nether</translation>
    </message>
    <message>
        <source>回放末地</source>
        <translation>Replay the End</translation>
    </message>
    <message>
        <source>三个维度并排回放</source>
        <translation>Replay the three dimensions side by side</translation>
    </message>
    <message>
        <source>播放/暂停回放(空格)</source>
        <translation>Play/pause the replay (Space)</translation>
    </message>
    <message>
        <source>把回放导出为视频</source>
        <translation>Export the replay as a video</translation>
    </message>
    <message>
        <source>视频格式: MP4 和 WebM 体积小,GIF 动图到处都能放</source>
        <translation>Video format: MP4 and WebM are small, a GIF plays anywhere</translation>
    </message>
    <message>
        <source>视频的画面大小</source>
        <translation>The video&apos;s picture size</translation>
    </message>
    <message>
        <source>每秒的帧数,越高越流畅,文件也越大</source>
        <translation>Frames a second: higher is smoother, and the file larger</translation>
    </message>
    <message>
        <source>导出哪个维度,或者三界并排</source>
        <translation>Which dimension to export, or all three side by side</translation>
    </message>
    <message>
        <source>从这一刻(游戏时间)开始</source>
        <translation>Start from this moment (game time)</translation>
    </message>
    <message>
        <source>到这一刻(游戏时间)结束</source>
        <translation>End at this moment (game time)</translation>
    </message>
    <message>
        <source>视频播放多长时间</source>
        <translation>How long the video plays</translation>
    </message>
    <message>
        <source>选择视频保存的位置和文件名</source>
        <translation>Choose where the video is saved and its name</translation>
    </message>
    <message>
        <source>开始导出视频,导出时游戏照常可用</source>
        <translation>Start the export; the game goes on as usual meanwhile</translation>
    </message>
    <message>
        <source>停止导出,不留下半成品文件</source>
        <translation>Stop the export without leaving a half-made file</translation>
    </message>
    <message>
        <source>关闭导出(正在导出时会先取消)</source>
        <translation>Close the export (a running export is canceled first)</translation>
    </message>
    <message>
        <source>关闭回放,回到世界</source>
        <translation>Close the replay and go back to the world</translation>
    </message>
    <message>
        <source>拖动到任意时刻;红线是宣战,绿线是停战,白点是灭国(←/→ 快退/快进)</source>
        <translation>Drag to any moment; red lines are wars declared, green lines truces, white dots nations eliminated (←/→ rewind/fast forward)</translation>
    </message>
    <message>
        <source>当前是第几次轮回;点数字可以改</source>
        <translation>The current cycle; click the number to change it</translation>
    </message>
    <message>
        <source>当前天气;下雨时部分阵营会变强</source>
        <translation>The weather now; some factions grow stronger in the rain</translation>
    </message>
    <message>
        <source>正在查看的维度;穿过传送门可以切换</source>
        <translation>The dimension in view; go through a portal to switch</translation>
    </message>
    <message>
        <source>收起/展开工具面板</source>
        <translation>Hide/show the tool palette</translation>
    </message>
    <message>
        <source>撤销上一步编辑</source>
        <translation>Undo the last edit</translation>
    </message>
    <message>
        <source>重做刚撤销的编辑</source>
        <translation>Redo the edit just undone</translation>
    </message>
    <message>
        <source>放置地狱传送门:以所点格子为左上角</source>
        <translation>Place a Nether portal: the clicked cell is its top left corner</translation>
    </message>
    <message>
        <source>放置末地传送门:以所点格子为左上角</source>
        <translation>Place an End portal: the clicked cell is its top left corner</translation>
    </message>
    <message>
        <source>清除地图上所有传送门</source>
        <translation>Clear every portal on the map</translation>
    </message>
    <message>
        <source>摆放猪灵:点一块有国家的地块</source>
        <translation>Place a piglin: click a cell a nation holds</translation>
    </message>
    <message>
        <source>擦除模式:点击清除格子上的国家</source>
        <translation>Eraser: click to clear a nation off cells</translation>
    </message>
    <message>
        <source>草方块:把格子清空为空地,或在基岩外扩出陆地</source>
        <translation>Grass block: clear cells to empty land, or grow land beyond the bedrock</translation>
    </message>
    <message>
        <source>消除草方块:把空地还给荒野</source>
        <translation>Remove grass: give empty land back to the wild</translation>
    </message>
    <message>
        <source>笔刷大小,影响放置、擦除和草方块的范围</source>
        <translation>Brush size: the reach of placing, erasing and grass</translation>
    </message>
    <message>
        <source>清空整张地图,进入下一次轮回</source>
        <translation>Clear the whole map and begin the next cycle</translation>
    </message>
    <message>
        <source>展开/收起自定义事件表单</source>
        <translation>Show/hide the custom event form</translation>
    </message>
    <message>
        <source>事件是否带一张图片</source>
        <translation>Whether the event shows a picture</translation>
    </message>
    <message>
        <source>选择事件用的内置图片</source>
        <translation>Choose the event&apos;s built-in picture</translation>
    </message>
    <message>
        <source>从本机选择一张图片或一段视频</source>
        <translation>Choose a picture or a video from this computer</translation>
    </message>
    <message>
        <source>按设定的延迟开始倒计时,到时弹出事件</source>
        <translation>Start the countdown of the set delay; the event shows when it ends</translation>
    </message>
    <message>
        <source>点地图上一个国家,由你来指挥它</source>
        <translation>Click a nation on the map to command it yourself</translation>
    </message>
    <message>
        <source>退出游玩模式,回到造物主模式</source>
        <translation>Leave play mode and go back to creator mode</translation>
    </message>
    <message>
        <source>锁定后每次点击相邻的敌方格子都会进攻</source>
        <translation>Locked, every click on a neighboring enemy cell attacks</translation>
    </message>
    <message>
        <source>对选中的敌方格子发动技能攻击</source>
        <translation>Skill attack on the targeted enemy cell</translation>
    </message>
    <message>
        <source>在自己的领土上摆放猪灵</source>
        <translation>Place piglins on your own land</translation>
    </message>
    <message>
        <source>本阵营的技能;Z、X、C 依次使用面板上的技能</source>
        <translation>Your faction&apos;s ability; Z, X and C use the panel&apos;s abilities in order</translation>
    </message>
    <message>
        <source>选择一起作战的盟友</source>
        <translation>Choose the ally to fight alongside</translation>
    </message>
    <message>
        <source>选择接受志愿军的盟友</source>
        <translation>Choose the ally to receive volunteers</translation>
    </message>
    <message>
        <source>展开/收起外交编辑</source>
        <translation>Show/hide the diplomacy editor</translation>
    </message>
    <message>
        <source>选择第一个国家</source>
        <translation>Choose the first nation</translation>
    </message>
    <message>
        <source>选择第二个国家</source>
        <translation>Choose the second nation</translation>
    </message>
    <message>
        <source>强制两国开战</source>
        <translation>Force the two nations into war</translation>
    </message>
    <message>
        <source>强制两国结盟</source>
        <translation>Force the two nations into an alliance</translation>
    </message>
    <message>
        <source>强制两国中立</source>
        <translation>Force the two nations to neutral</translation>
    </message>
    <message>
        <source>重新读取地图上的国家</source>
        <translation>Read the nations on the map again</translation>
    </message>
    <message>
        <source>给这个同盟改名</source>
        <translation>Rename this alliance</translation>
    </message>
    <message>
        <source>移除这个国家的全部领土</source>
        <translation>Remove all of this nation&apos;s land</translation>
    </message>
    <message>
        <source>向这个国家宣战</source>
        <translation>Declare war on this nation</translation>
    </message>
    <message>
        <source>向这个国家求和</source>
        <translation>Sue this nation for peace</translation>
    </message>
    <message>
        <source>增进与这个国家的关系</source>
        <translation>Improve relations with this nation</translation>
    </message>
    <message>
        <source>破坏与这个国家的关系</source>
        <translation>Worsen relations with this nation</translation>
    </message>
    <message>
        <source>不改名,关闭</source>
        <translation>Close without renaming</translation>
    </message>
    <message>
        <source>保存新名字</source>
        <translation>Save the new name</translation>
    </message>
    <message>
        <source>让整个国家通过传送门去另一个维度</source>
        <translation>Send the whole nation through a portal to the other dimension</translation>
    </message>
    <message>
        <source>让整个国家通过末地传送门去末地</source>
        <translation>Send the whole nation through an End portal to the End</translation>
    </message>
    <message>
        <source>与这个国家停战</source>
        <translation>Make a truce with this nation</translation>
    </message>
    <message>
        <source>关闭菜单,继续游戏</source>
        <translation>Close the menu and resume</translation>
    </message>
    <message>
        <source>画面亮度、音乐和快捷键</source>
        <translation>Brightness, music and keys</translation>
    </message>
    <message>
        <source>保存到存档 1</source>
        <translation>Save to slot 1</translation>
    </message>
    <message>
        <source>返回主菜单</source>
        <translation>Back to the main menu</translation>
    </message>
    <message>
        <source>退出游戏</source>
        <translation>Quit the game</translation>
    </message>
    <message>
        <source>返回上一页</source>
        <translation>Back to the previous page</translation>
    </message>
    <message>
        <source>调整画面亮度</source>
        <translation>Set the brightness</translation>
    </message>
    <message>
        <source>每隔多久自动保存一次</source>
        <translation>How often the world saves itself</translation>
    </message>
    <message>
        <source>调整音乐音量</source>
        <translation>Set the music volume</translation>
    </message>
    <message>
        <source>拖动跳到曲子的任意位置</source>
        <translation>Drag to jump anywhere in the track</translation>
    </message>
    <message>
        <source>播放上一首</source>
        <translation>Play the previous track</translation>
    </message>
    <message>
        <source>暂停/继续播放音乐</source>
        <translation>Pause/resume the music</translation>
    </message>
    <message>
        <source>播放下一首</source>
        <translation>Play the next track</translation>
    </message>
    <message>
        <source>把本机的音乐加进播放列表</source>
        <translation>Add music from this computer to the playlist</translation>
    </message>
    <message>
        <source>选择地图大小,开始新的世界</source>
        <translation>Choose a map size and start a new world</translation>
    </message>
    <message>
        <source>打开后青金石与红石永远不会交战</source>
        <translation>When on, Lapis and Redstone never go to war</translation>
    </message>
    <message>
        <source>陆地占整张地图的比例</source>
        <translation>How much of the map is land</translation>
    </message>
    <message>
        <source>开局时自动放下几个国家</source>
        <translation>Nations placed at the start</translation>
    </message>
    <message>
        <source>开局时让所有国家互相开战</source>
        <translation>All nations at war with each other from the start</translation>
    </message>
    <message>
        <source>开局时让国家填满全部陆地</source>
        <translation>Nations fill all the land at the start</translation>
    </message>
    <message>
        <source>读取或删除五个存档</source>
        <translation>Load or delete the five save slots</translation>
    </message>
    <message>
        <source>看看是谁做了这个游戏</source>
        <translation>See who made this game</translation>
    </message>
    <message>
        <source>一页一页地讲解玩法</source>
        <translation>How to play, page by page</translation>
    </message>
    <message>
        <source>读取这个存档</source>
        <translation>Load this save</translation>
    </message>
    <message>
        <source>删除这个存档</source>
        <translation>Delete this save</translation>
    </message>
    <message>
        <source>上一页教程</source>
        <translation>Previous tutorial page</translation>
    </message>
    <message>
        <source>下一页教程</source>
        <translation>Next tutorial page</translation>
    </message>
    <message>
        <source>结束教程,返回菜单</source>
        <translation>End the tutorial and go back to the menu</translation>
    </message>
    <message>
        <source>知道了,关闭提示</source>
        <translation>Got it; close the notice</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>灵感来源</source>
        <translation>Inspired by</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>关闭,返回主菜单</source>
        <translation>Close and go back to the main menu</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>选择%1阵营,然后点击地图空地放置国家</source>
        <translation>Choose %1, then click empty land on the map to place a nation</translation>
    </message>
    <message>
        <source>以游戏时间的 %1 倍速回放</source>
        <translation>Replay at %1× game time</translation>
    </message>
    <message>
        <source>%1×%2 的地图开始</source>
        <translation>Start on a %1×%2 map</translation>
    </message>
</context>
<context>
    <name>Travel</name>
    <message>
        <source>[末地] 国家%1 在%2维度没有领土靠近任何末地传送门,无法传送</source>
        <translation>[End] Nation %1 has no land near any End portal in dimension %2 and cannot travel</translation>
    </message>
</context>
<context>
    <name>VideoExportDialog</name>
    <message>
        <source>MP4 视频 (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>WebM 视频 (*.webm)</source>
        <translation>WebM video (*.webm)</translation>
    </message>
    <message>
        <source>GIF 动图 (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>🎞 导出视频</source>
        <translation>🎞 Export video</translation>
    </message>
    <message>
        <source>把世界的延时回放存成视频,由本机的ffmpeg编码。</source>
        <translation>Saves the world&apos;s time-lapse replay as a video, encoded by this computer&apos;s ffmpeg.</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>GIF 动图</source>
        <translation>GIF animation</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>帧率</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>%1 帧/秒</source>
        <translation>%1 fps</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>View</translation>
    </message>
    <message>
        <source>主世界</source>
        <translation>Overworld</translation>
    </message>
    <message>
        <source>下界</source>
        <translation>Nether</translation>
    </message>
    <message>
        <source>末地</source>
        <translation>The End</translation>
    </message>
    <message>
        <source>三界并排</source>
        <translation>All three side by side</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>时间段</source>
        <translation>Time span</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>视频长度</source>
        <translation>Video length</translation>
    </message>
    <message>
        <source>保存到…</source>
        <translation>Save to…</translation>
    </message>
    <message>
        <source>选择…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>▶ 开始导出</source>
        <translation>▶ Start export</translation>
    </message>
    <message>
        <source>■ 取消导出</source>
        <translation>■ Cancel export</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>导出视频</source>
        <translation>Export video</translation>
    </message>
    <message>
        <source>请先选择要保存的文件</source>
        <translation>Choose a file to save to first</translation>
    </message>
    <message>
        <source>时间段太短: 结束时间要晚于开始时间</source>
        <translation>Span too short: the end must come after the start</translation>
    </message>
    <message>
        <source>第一遍: 计算调色板… %1 / %2 帧</source>
        <translation>First pass: working out the palette… frame %1 of %2</translation>
    </message>
    <message>
        <source>第二遍: 写入动图… %1 / %2 帧</source>
        <translation>Second pass: writing the GIF… frame %1 of %2</translation>
    </message>
    <message>
        <source>正在导出… %1 / %2 帧</source>
        <translation>Exporting… frame %1 of %2</translation>
    </message>
    <message>
        <source>✅ 导出完成: %1</source>
        <translation>✅ Export finished: %1</translation>
    </message>
    <message>
        <source>导出失败: 没有找到ffmpeg。请安装ffmpeg(Debian/Ubuntu: sudo apt install ffmpeg),或者用环境变量 OSTREVANE_FFMPEG 指定转换程序</source>
        <translation>Export failed: ffmpeg was not found. Install ffmpeg (Debian/Ubuntu: sudo apt install ffmpeg), or name the converter in the OSTREVANE_FFMPEG environment variable</translation>
    </message>
    <message>
        <source>无法导出: %1</source>
        <translation>Cannot export: %1</translation>
    </message>
    <message>
        <source>导出失败: 无法启动转换程序 %1</source>
        <translation>Export failed: the converter %1 could not be started</translation>
    </message>
    <message>
        <source>导出失败: 无法在 %1 写入文件</source>
        <translation>Export failed: cannot write a file in %1</translation>
    </message>
    <message>
        <source>导出失败: ffmpeg意外退出</source>
        <translation>Export failed: ffmpeg quit unexpectedly</translation>
    </message>
    <message>
        <source>导出失败: ffmpeg出错了(退出码%1)</source>
        <translation>Export failed: ffmpeg reported an error (exit code %1)</translation>
    </message>
    <message>
        <source>导出失败: 无法保存到 %1</source>
        <translation>Export failed: cannot save to %1</translation>
    </message>
    <message>
        <source>已取消导出,没有留下任何文件</source>
        <translation>Export canceled; no file was left behind</translation>
    </message>
    <message>
        <source>游戏时间 %1 · 约 %2× 速度</source>
        <translation>Game time %1 · about %2× speed</translation>
    </message>
</context>
<context>
    <name>WorldEventLog</name>
    <message>
        <source>结盟</source>
        <translation>allies</translation>
    </message>
    <message>
        <source>宣战</source>
        <translation>war</translation>
    </message>
    <message>
        <source>中立</source>
        <translation>neutral</translation>
    </message>
    <message>
        <source>[外交] 国家%1(%2) 求和成功,与国家%3 战争结束 -&gt; 中立</source>
        <translation>[Diplomacy] Nation %1 (%2) made peace: the war with nation %3 is over -&gt; neutral</translation>
    </message>
    <message>
        <source>[外交] 国家%1(%2) 与 国家%3(%4) 首次接触 -&gt; %5</source>
        <translation>[Diplomacy] Nation %1 (%2) and nation %3 (%4) meet for the first time -&gt; %5</translation>
    </message>
    <message numerus="yes">
        <source>[求和] 国家%1 领土损失超过70%(巅峰%2格,现存%n格),自动投降</source>
        <translation>
            <numerusform>[Peace] Nation %1 lost over 70% of its land (peak %2 cells, %n cell left) and surrenders</numerusform>
            <numerusform>[Peace] Nation %1 lost over 70% of its land (peak %2 cells, %n cells left) and surrenders</numerusform>
        </translation>
    </message>
    <message>
        <source>[求和] %1国家%2 送上大量财富向国家%3 求和,未割让领土</source>
        <translation>[Peace] %1 nation %2 sues nation %3 for peace with a fortune, ceding no land</translation>
    </message>
    <message>
        <source>[外交] 国家%1(%2) 割地求和后领土耗尽,国家宣告灭亡</source>
        <translation>[Diplomacy] Nation %1 (%2) ceded its last land for peace and is no more</translation>
    </message>
    <message numerus="yes">
        <source>[求和] 国家%1 向国家%2 割让了离对方最近的%n格领土</source>
        <translation>
            <numerusform>[Peace] Nation %1 ceded to nation %2 its %n cell nearest to it</numerusform>
            <numerusform>[Peace] Nation %1 ceded to nation %2 its %n cells nearest to it</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[内战] %1,铜块国家%2 趁乱吞并了%n格铁块领土(已转化为铜块地块),双方开战</source>
        <translation>
            <numerusform>[Civil war] %1: Copper nation %2 seized %n Iron cell in the chaos (now Copper) and the two are at war</numerusform>
            <numerusform>[Civil war] %1: Copper nation %2 seized %n Iron cells in the chaos (now Copper) and the two are at war</numerusform>
        </translation>
    </message>
    <message>
        <source>[结局] 地图上只剩青金石与红石两家,触发特殊结局</source>
        <translation>[Ending] Only Lapis and Redstone are left on the map: the special ending begins</translation>
    </message>
    <message numerus="yes">
        <source>[末地] 国家%1 有%n格领土完成了跨维度传送</source>
        <translation>
            <numerusform>[End] %n cell of nation %1 crossed between dimensions</numerusform>
            <numerusform>[End] %n cells of nation %1 crossed between dimensions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[地狱] 国家%1 有%n格领土完成了跨维度传送</source>
        <translation>
            <numerusform>[Nether] %n cell of nation %1 crossed between dimensions</numerusform>
            <numerusform>[Nether] %n cells of nation %1 crossed between dimensions</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>[传送门] 玩家清除了地图上全部传送门,共%n对</source>
        <translation>
            <numerusform>[Portal] The player cleared every portal on the map: %n pair</numerusform>
            <numerusform>[Portal] The player cleared every portal on the map: %n pairs</numerusform>
        </translation>
    </message>
</context>
</TS>
