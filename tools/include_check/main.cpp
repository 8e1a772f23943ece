// include-check: folders of engine/ and game/ include only downwards. Reads every source file,
// maps each file and each quoted include to its folder, and fails on a cycle between folders
// (printing the includes that close it) or on an engine file that includes the game.
//
// A folder is engine/<name>, or game/<name>/<sub> for files in a sub-folder, else game/<name>;
// the level-object families, game/world/objects/<family>, and the mob sub-folders,
// game/world/mobs/<sub>, are folders of their own.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Scans the sources under the given root into a graph whose nodes are folders and whose edges are
// includes, then looks for folders that can reach each other. FolderOf turns both an including
// file and its include target into folder names, so the two sides meet on the same keys. main
// fills the graph and a parallel record of the includes behind each edge, and only then hands the
// finished graph to Cycles. ShortestCycle picks readable loops out of each group found, and the
// record names the lines to blame.
struct Include {
    std::string file;
    std::string target;
};

// Works on the text alone, so the target need not exist on disk. The piece after the last slash is
// dropped as the file name: "game/knife/a/b/C.h" gives "game/knife/a", and "engine/core/Json.h"
// gives "engine/core". An empty result means the path has no folder here, as for "game/X.h", and
// main leaves such paths out of the graph.
std::string FolderOf(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
        parts.push_back(path.substr(start, slash - start));
    if (parts.empty()) return {};
    if (parts[0] == "engine") return parts.size() >= 2 ? parts[0] + "/" + parts[1] : "";
    if (parts[0] == "game") {
        // The level-object families stand above the knife, which their bases stand below.
        if (parts.size() >= 4 && parts[1] == "world" && parts[2] == "objects")
            return parts[0] + "/" + parts[1] + "/" + parts[2] + "/" + parts[3];
        // So do the mob bodies and modules, which chase the knife; their base stays below it.
        if (parts.size() >= 4 && parts[1] == "world" && parts[2] == "mobs")
            return parts[0] + "/" + parts[1] + "/" + parts[2] + "/" + parts[3];
        if (parts.size() >= 3) return parts[0] + "/" + parts[1] + "/" + parts[2];
        if (parts.size() == 2) return parts[0] + "/" + parts[1];
    }
    return {};
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp";
}

// Tarjan's strongly connected components; returns those with more than one folder.
class Cycles {
public:
    // The whole search runs here, so the graph must be complete beforehand. Starting from every
    // unvisited key covers parts of the graph that don't connect.
    explicit Cycles(const std::map<std::string, std::set<std::string>>& graph) : graph_(graph) {
        for (const auto& [v, _] : graph_)
            if (!index_.count(v)) Visit(v);
    }
    const std::vector<std::vector<std::string>>& found() const { return found_; }

private:
    // Depth-first step: index_ is the order of discovery, low_ the earliest index found reachable
    // through folders still on the stack. For a -> b -> a, a gets 0 and b gets 1, then b's edge
    // back lowers its low_ to 0, so b stays on the stack for a to collect.
    void Visit(const std::string& v) {
        index_[v] = low_[v] = next_++;
        stack_.push_back(v);
        onStack_.insert(v);
        auto edges = graph_.find(v);
        // A folder that is only included, and includes no other, has no key in the graph.
        if (edges != graph_.end()) {
            for (const std::string& w : edges->second) {
                if (!index_.count(w)) {
                    Visit(w);
                    low_[v] = std::min(low_[v], low_[w]);
                } else if (onStack_.count(w)) {
                    // A visited folder that has left the stack belongs to a finished component and
                    // can't lead back to v, so it must not lower low_.
                    low_[v] = std::min(low_[v], index_[w]);
                }
            }
        }
        // Only the first folder discovered in a component keeps low_ equal to its index; the
        // others wait on the stack for it.
        if (low_[v] != index_[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack_.back();
            stack_.pop_back();
            onStack_.erase(w);
            component.push_back(w);
        } while (w != v);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            found_.push_back(component);
        }
    }

    const std::map<std::string, std::set<std::string>>& graph_;
    std::map<std::string, int> index_, low_;
    std::vector<std::string> stack_;
    // Mirrors stack_ for quick lookup; both must change together.
    std::set<std::string> onStack_;
    std::vector<std::vector<std::string>> found_;
    int next_ = 0;
};

// The shortest way from start back to itself inside one strongly connected set of folders.
std::vector<std::string> ShortestCycle(const std::map<std::string, std::set<std::string>>& graph,
                                       const std::set<std::string>& members, const std::string& start) {
    // Doubles as the visited set: the first arrival is by a shortest way, and later ones are
    // ignored.
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
        const std::string v = queue.front();
        queue.pop_front();
        auto edges = graph.find(v);
        if (edges == graph.end()) continue;
        for (const std::string& w : edges->second) {
            if (!members.count(w)) continue;
            // Tested before recording, so start never gets a predecessor and the walk back ends
            // there. With a -> b -> c -> a, reaching a from c collects c, b, a, reversed to a, b,
            // c; start isn't repeated at the end.
            if (w == start) {
                std::vector<std::string> path{v};
                while (path.back() != start) path.push_back(cameFrom[path.back()]);
                std::reverse(path.begin(), path.end());
                return path;
            }
            if (cameFrom.emplace(w, v).second) queue.push_back(w);
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include-check <source root>\n";
        return 2;
    }
    const fs::path root = argv[1];
    // Anchored at the line start, so an include after // doesn't match, nor do angle brackets or
    // other top folders. The raw string needs its own delimiter because the pattern itself
    // contains )".
    const std::regex includeLine(R"re(^\s*#\s*include\s+"((?:engine|game)/[^"]+)")re");
    std::map<std::string, std::set<std::string>> graph;
    // Has an entry for every edge in the graph, since both are filled together.
    std::map<std::pair<std::string, std::string>, std::vector<Include>> why;
    std::vector<Include> engineIncludesGame;
    size_t files = 0;
    for (const char* top : {"engine", "game"}) {
        if (!fs::is_directory(root / top)) {
            std::cerr << "include-check: " << (root / top).string() << " is not a folder\n";
            return 2;
        }
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // Relative with forward slashes, to have the same form as an include's text.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const std::string from = FolderOf(file);
            std::ifstream in(entry.path());
            if (!in) {
                std::cerr << "include-check: cannot read " << entry.path().string() << "\n";
                return 2;
            }
            ++files;
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, includeLine)) continue;
                const std::string target = m[1].str();
                // Recorded before the folder tests below, so it fails the run even without a cycle
                // or a folder name.
                if (std::string(top) == "engine" && target.rfind("game/", 0) == 0)
                    engineIncludesGame.push_back({file, target});
                const std::string to = FolderOf(target);
                // Dropping same-folder includes keeps self-loops out of the graph.
                if (from.empty() || to.empty() || from == to) continue;
                graph[from].insert(to);
                why[{from, to}].push_back({file, target});
            }
        }
    }

    bool failed = false;
    for (const Include& inc : engineIncludesGame) {
        std::cout << "the engine includes the game: " << inc.file << " -> " << inc.target << "\n";
        failed = true;
    }
    const Cycles cycles(graph);
    for (const auto& component : cycles.found()) {
        failed = true;
        std::cout << "folders that include each other:";
        for (const std::string& f : component) std::cout << " " << f;
        std::cout << "\n";
        const std::set<std::string> members(component.begin(), component.end());
        std::set<std::vector<std::string>> shown;
        for (const std::string& start : component) {
            std::vector<std::string> cycle = ShortestCycle(graph, members, start);
            // Starts the loop at its smallest name, so that one cycle found from several starts is
            // printed once: b, c, a and c, a, b both become a, b, c.
            std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
            if (cycle.empty() || !shown.insert(cycle).second) continue;
            std::cout << "  cycle:";
            for (const std::string& f : cycle) std::cout << " " << f << " ->";
            std::cout << " " << cycle.front() << "\n";
            for (size_t i = 0; i < cycle.size(); ++i) {
                // The modulo pairs the last folder with the first, closing the loop.
                const std::string& to = cycle[(i + 1) % cycle.size()];
                const auto& includes = why[{cycle[i], to}];
                std::cout << "   " << cycle[i] << " -> " << to << ":\n";
                // Three examples per edge at most; with five includes, the line below reports 2
                // more.
                for (size_t k = 0; k < includes.size() && k < 3; ++k)
                    std::cout << "      " << includes[k].file << " -> " << includes[k].target << "\n";
                if (includes.size() > 3) std::cout << "      ... " << includes.size() - 3 << " more\n";
            }
        }
    }
    // Exit code 1 means a broken rule, while 2 above means the check couldn't run.
    if (failed) return 1;
    std::cout << "include-check: " << files << " files, " << graph.size()
              << " folders, no include cycle\n";
    return 0;
}
