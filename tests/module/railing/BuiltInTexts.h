// The texts of the three built-in railing types, with the translator returning its keys, as
// the tests expect them from the writer.
#pragma once

#include <string>

namespace railingtest {

// Items end with '@' and fields with '$'. The first two fields are offset and height, so the upper
// rail at 900 comes before the lower one at 100.
inline const std::wstring kRoundBalusterHandrails = L"0$900$扶栏2$1$-1$0$1@0$100$扶栏1$0$-1$0$1@";
// Start, corner and end post. The second field shifts a post along the trace: 6 and -6 put the end
// posts of a 3000 trace at 6 and 2994.
inline const std::wstring kRoundBalusterPosts =
    L"0$6$0$0$起点$2$主体$顶部扶栏图元$-1@0$0$0$0$转角$2$主体$顶部扶栏图元$-1@0$-6$0$0$终点$2$主体$顶部扶栏图元$-1@";
inline const std::wstring kRoundBalusterUnit =
    L"0$0$0$0$起点$0$N/A$N/A$-1@0$0$0$0$起点$7$N/A$N/A$-1@0$0$0$0$常规栏杆$2$主体$顶部扶栏图元$-1@"
    L"0$100$0$0$常规栏杆$0$扶栏1$扶栏2$-1@0$100$0$0$空隙$2$N/A$N/A$-1@";

// Six parts, each ended by '#'.
inline std::wstring Parts(const std::wstring& p0, const std::wstring& p1, const std::wstring& p2,
                          const std::wstring& p3 = L"1", const std::wstring& p4 = L"500", const std::wstring& p5 = L"1")
{
    return p0 + L"#" + p1 + L"#" + p2 + L"#" + p3 + L"#" + p4 + L"#" + p5 + L"#";
}

// The three strings must stay defined above this line, because it reads them during
// initialization.
inline const std::wstring kRoundBalusterText = Parts(kRoundBalusterHandrails, kRoundBalusterPosts, kRoundBalusterUnit);

// The last two unit items advance 0 and 400, so the panels repeat every 400.
inline const std::wstring kPanelText = Parts(
    L"80$900$扶手3$2$-1$0$1@0$800$扶手2$3$-1$0$1@80$100$扶手1$2$-1$0$1@",
    L"50$6$0$0$起点$2$主体$顶部扶栏图元$-1@50$0$0$0$转角$2$主体$顶部扶栏图元$-1@50$-6$0$0$终点$2$主体$顶部扶栏图元$-1@",
    L"0$0$0$0$起点$0$N/A$N/A$-1@0$0$0$0$起点$7$N/A$N/A$-1@50$0$0$0$常规栏杆$2$主体$扶手3$-1@0$400$0$0$空隙$2$N/A$N/A$-1@");

inline const std::wstring kRoundHandrailText = Parts(
    L"0$900$扶栏6$4$-1$0$1@55$750$扶栏5$5$-1$0$1@55$600$扶栏4$5$-1$0$1@55$450$扶栏3$5$-1$0$1@"
    L"55$300$扶栏2$5$-1$0$1@55$150$扶栏1$5$-1$0$1@",
    L"55$6$0$-30$起点$2$主体$顶部扶栏图元$-1@55$0$0$-30$转角$2$主体$顶部扶栏图元$-1@"
    L"55$-6$0$-30$终点$2$主体$顶部扶栏图元$-1@",
    L"0$0$0$0$起点$0$N/A$N/A$-1@0$0$0$0$起点$7$N/A$N/A$-1@55$1000$0$-30$常规栏杆$2$主体$顶部扶栏图元$-1@"
    L"0$0$0$0$空隙$2$N/A$N/A$-1@");

} // namespace railingtest
