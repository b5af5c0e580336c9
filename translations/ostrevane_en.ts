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
        <translation>Nations only: founded, eliminated, travelled and the ending</translation>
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
            <numerusform>🌀 %n cell of %1 travelled from %3 to %4</numerusform>
            <numerusform>🌀 %n cells of %1 travelled from %3 to %4</numerusform>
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
        <translation>%1 (pays for land when suing for peace)</translation>
    </message>
    <message>
        <source>剩余%1s(免疫幽匿块技能,只能被普通攻击)</source>
        <translation>%1s left (immune to Sculk&apos;s abilities, only ordinary attacks hurt it)</translation>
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
        <translation>❤ Favor: %1 of -100 to 100 (an alliance needs %2)</translation>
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
        <translation>Show after how many seconds</translation>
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
        <translation>Picture format not recognised; trying to convert it with this computer&apos;s ffmpeg…</translation>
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
        <translation>Nation %1 or Nation %2 is gone, so this step cannot be made</translation>
    </message>
    <message>
        <source>国家%1与国家%2的关系之后又变了,这一步不能再进行</source>
        <translation>The relation of Nation %1 and Nation %2 has changed since, so this step cannot be made</translation>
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
        <translation>%1 · %2 · not in existence</translation>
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
        <translation>[Play mode] You are not at war with this nation; double-click it to open the diplomacy panel and declare war</translation>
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
        <translation>Game time</translation>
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
        <translation>Export cancelled; no file was left behind</translation>
    </message>
    <message>
        <source>游戏时间 %1 · 约 %2× 速度</source>
        <translation>Game time %1 · about %2× speed</translation>
    </message>
</context>
</TS>
