// oxa-figure-check: runs the command-line host with --json and compares the figures of every
// family it built with a table of one row per family kind.
//
//   oxa-figure-check TABLE HOST ARGS...
//
// Solids and faces must be equal, the volume within a relative 1e-6 and every bounding-box
// coordinate within 0.001 mm. A family the table has no row for fails, and so does a row whose
// family was not built. A family that reports voids gets a row "<kind>:voids" whose solids are its
// voids (a family of voids alone has only that row). With OXA_UPDATE_GOLDEN=1 the table is written from the run instead.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

constexpr double kVolumeRelative = 1e-6;
constexpr double kBoxMillimetres = 1e-3;

struct Figures {
    std::string kind;
    long solids = 0, faces = 0;
    double volume = 0;
    double box[6] = {0, 0, 0, 0, 0, 0};
};

// Just enough JSON for one report line: the members of the outer object that are strings,
// numbers or arrays of numbers; nested objects and other arrays are read over.
class Line {
public:
    explicit Line(const std::string& text) : m_s(text) {}

    bool Parse()
    {
        Blank();
        return Object(true);
    }
    std::map<std::string, std::string> strings;
    std::map<std::string, double> numbers;
    std::map<std::string, std::vector<double>> arrays;

private:
    bool Member(const std::string& name)
    {
        if (Peek('"')) return String(strings[name]);
        if (Peek('[')) {
            // Arrays of numbers are kept; any other array (of objects, say) is read over.
            const std::size_t start = m_i;
            std::vector<double> numbers;
            if (Array(&numbers)) {
                arrays[name] = numbers;
                return true;
            }
            m_i = start;
            return Array(nullptr);
        }
        if (Peek('-') || (m_i < m_s.size() && std::isdigit(static_cast<unsigned char>(m_s[m_i])))) return Number(numbers[name]);
        return Skip();
    }
    // An object; only the outer one keeps its members.
    bool Object(bool keep)
    {
        if (!Eat('{')) return false;
        Blank();
        if (Eat('}')) return true;
        for (;;) {
            std::string name;
            Blank();
            if (!String(name)) return false;
            Blank();
            if (!Eat(':')) return false;
            Blank();
            if (!(keep ? Member(name) : Skip())) return false;
            Blank();
            if (Eat('}')) return true;
            if (!Eat(',')) return false;
        }
    }
    bool Skip()
    {
        if (Peek('"')) {
            std::string unused;
            return String(unused);
        }
        if (Peek('[')) return Array(nullptr);
        if (Peek('{')) return Object(false);
        if (Word("true") || Word("false") || Word("null")) return true;
        double unused;
        return Number(unused);
    }
    bool Array(std::vector<double>* out)
    {
        Eat('[');
        Blank();
        if (Eat(']')) return true;
        for (;;) {
            Blank();
            double v;
            if (out && !Number(v)) return false;
            if (out) out->push_back(v);
            if (!out && !Skip()) return false;
            Blank();
            if (Eat(']')) return true;
            if (!Eat(',')) return false;
        }
    }
    bool String(std::string& out)
    {
        if (!Eat('"')) return false;
        out.clear();
        while (m_i < m_s.size() && m_s[m_i] != '"') {
            if (m_s[m_i] != '\\') {
                out.push_back(m_s[m_i++]);
                continue;
            }
            if (++m_i >= m_s.size()) return false;
            const char c = m_s[m_i++];
            if (c == 'u') {
                // Only control characters are written so; no kind or member name holds one.
                m_i += 4;
                out.push_back('?');
            } else {
                out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
            }
        }
        if (m_i > m_s.size()) return false;
        return Eat('"');
    }
    bool Number(double& out)
    {
        const char* start = m_s.c_str() + m_i;
        char* end = nullptr;
        out = std::strtod(start, &end);
        if (end == start) return false;
        m_i += static_cast<std::size_t>(end - start);
        return std::isfinite(out);
    }
    bool Word(const char* w)
    {
        const std::string word(w);
        if (m_s.compare(m_i, word.size(), word) != 0) return false;
        m_i += word.size();
        return true;
    }
    bool Peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }
    bool Eat(char c)
    {
        if (!Peek(c)) return false;
        ++m_i;
        return true;
    }
    void Blank()
    {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\r')) ++m_i;
    }

    const std::string& m_s;
    std::size_t m_i = 0;
};

std::string Quoted(const std::string& arg)
{
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The families of the run in the order they were printed; false with a reason when the command
// fails or prints a family line without its figures.
bool Run(const std::vector<std::string>& command, std::vector<Figures>& out, std::string& error)
{
    std::string line;
    for (const std::string& a : command) line += (line.empty() ? "" : " ") + Quoted(a);
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        error = "cannot run " + line;
        return false;
    }
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) {
        error = line + (WIFEXITED(status) ? " failed with exit code " + std::to_string(WEXITSTATUS(status)) : " did not finish");
        return false;
    }
    std::istringstream lines(text);
    std::string row;
    while (std::getline(lines, row)) {
        if (row.empty() || row[0] != '{') continue;
        Line json(row);
        if (!json.Parse()) {
            error = "not a report line: " + row;
            return false;
        }
        // Families report a volume, of their solids or of their voids; the edit-mode lines build no solid.
        const bool hasSolids = json.numbers.count("volume_mm3") > 0;
        if (!hasSolids && !json.numbers.count("void_volume_mm3")) continue;
        Figures f;
        f.kind = json.strings["kind"];
        if (f.kind.empty()) {
            error = "a family line without its kind: " + row;
            return false;
        }
        if (hasSolids) {
            const std::vector<double>& box = json.arrays["bounding_box"];
            if (!json.numbers.count("solids") || !json.numbers.count("faces") || box.size() != 6) {
                error = "a family line without its figures: " + row;
                return false;
            }
            f.solids = std::lround(json.numbers["solids"]);
            f.faces = std::lround(json.numbers["faces"]);
            f.volume = json.numbers["volume_mm3"];
            for (int i = 0; i < 6; ++i) f.box[i] = box[static_cast<std::size_t>(i)];
            out.push_back(f);
        }
        // A family with voids (openings that cut its host) has a second row for them.
        if (json.numbers.count("void_volume_mm3")) {
            Figures v;
            v.kind = f.kind + ":voids";
            const std::vector<double>& voidBox = json.arrays["void_bounding_box"];
            if (!json.numbers.count("voids") || !json.numbers.count("void_faces") || voidBox.size() != 6) {
                error = "a family line without the figures of its voids: " + row;
                return false;
            }
            v.solids = std::lround(json.numbers["voids"]);
            v.faces = std::lround(json.numbers["void_faces"]);
            v.volume = json.numbers["void_volume_mm3"];
            for (int i = 0; i < 6; ++i) v.box[i] = voidBox[static_cast<std::size_t>(i)];
            out.push_back(v);
        }
    }
    return true;
}

const char* kHeader =
    "# The figures of every family the command below builds, one row per family kind: solids and\n"
    "# faces exactly, the volume (mm3) within a relative 1e-6, each bounding-box coordinate (mm)\n"
    "# within 0.001. Written with OXA_UPDATE_GOLDEN=1; review the diff.\n"
    "# kind solids faces volume min-x min-y min-z max-x max-y max-z (a <kind>:voids row: its voids)\n";

bool Write(const std::string& path, const std::string& command, const std::vector<Figures>& rows)
{
    std::ofstream out(path);
    out << kHeader << "# command: " << command << "\n";
    for (const Figures& f : rows) {
        char line[512];
        std::snprintf(line, sizeof line, "%s %ld %ld %.12g %.12g %.12g %.12g %.12g %.12g %.12g\n", f.kind.c_str(), f.solids,
                      f.faces, f.volume, f.box[0], f.box[1], f.box[2], f.box[3], f.box[4], f.box[5]);
        out << line;
    }
    return static_cast<bool>(out);
}

bool Read(const std::string& path, std::vector<Figures>& rows, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Figures f;
        s >> f.kind >> f.solids >> f.faces >> f.volume;
        for (double& b : f.box) s >> b;
        if (!s) {
            error = "a row of " + path + " is not kind, solids, faces, volume and six coordinates: " + line;
            return false;
        }
        rows.push_back(f);
    }
    return true;
}

// The differences of one family from its row, one text each.
std::vector<std::string> Compare(const Figures& expected, const Figures& actual)
{
    std::vector<std::string> out;
    auto say = [&](const std::string& what, double want, double got) {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %s %.12g, expected %.12g", actual.kind.c_str(), what.c_str(), got, want);
        out.push_back(line);
    };
    if (actual.solids != expected.solids) say("solids", static_cast<double>(expected.solids), static_cast<double>(actual.solids));
    if (actual.faces != expected.faces) say("faces", static_cast<double>(expected.faces), static_cast<double>(actual.faces));
    if (!(std::fabs(actual.volume - expected.volume) <= kVolumeRelative * std::fabs(expected.volume)))
        say("volume", expected.volume, actual.volume);
    static const char* names[6] = {"min x", "min y", "min z", "max x", "max y", "max z"};
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(actual.box[i] - expected.box[i]) <= kBoxMillimetres)) say(names[i], expected.box[i], actual.box[i]);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: oxa-figure-check TABLE HOST ARGS...\n");
        return 2;
    }
    const std::string table = argv[1];
    const std::vector<std::string> command(argv + 2, argv + argc);
    std::string shown;
    for (std::size_t i = 1; i < command.size(); ++i) shown += (shown.empty() ? "" : " ") + command[i];

    std::vector<Figures> actual;
    std::string error;
    if (!Run(command, actual, error)) {
        std::fprintf(stderr, "oxa-figure-check: %s\n", error.c_str());
        return 1;
    }
    const char* update = std::getenv("OXA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!Write(table, shown, actual)) {
            std::fprintf(stderr, "oxa-figure-check: cannot write %s\n", table.c_str());
            return 1;
        }
        return 0;
    }
    std::vector<Figures> expected;
    if (!Read(table, expected, error)) {
        std::fprintf(stderr, "oxa-figure-check: %s\n", error.c_str());
        return 1;
    }

    std::vector<std::string> problems;
    for (const Figures& a : actual) {
        const Figures* row = nullptr;
        for (const Figures& e : expected)
            if (e.kind == a.kind) row = &e;
        if (!row) {
            problems.push_back(a.kind + ": no row in " + table + " (add it; OXA_UPDATE_GOLDEN=1 writes the table)");
            continue;
        }
        for (const std::string& p : Compare(*row, a)) problems.push_back(p);
    }
    for (const Figures& e : expected) {
        bool built = false;
        for (const Figures& a : actual) built = built || a.kind == e.kind;
        if (!built) problems.push_back(e.kind + ": has a row but was not built by " + shown);
    }
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "oxa-figure-check: %zu difference(s) from %s\n", problems.size(), table.c_str());
        return 1;
    }
    std::printf("%zu families as %s\n", actual.size(), table.c_str());
    return 0;
}
