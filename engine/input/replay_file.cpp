/*
 * Saves a recorded run as one text file, reads it back with checks, and copies or fingerprints the
 * data folder that belongs to it. Write puts out header, settings, kept files, window changes and
 * frames, then a closing line with the frame count and a checksum of all before it. Read checks
 * the format, build, closing line and checksum before a Reader walks the body in the same layout,
 * so a change to one side needs the same change to the other and a new FORMAT. Free-form values
 * are stored as a byte count followed by raw bytes. Bad content ends in a ReplayError.
 */
#include "engine/input/replay_file.hpp"

#include "engine/core/atomic_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) {
    // Through unsigned char, because where char is signed a byte such as 0xE9 would be
    // sign-extended and flip the upper bits too, giving another hash than on a platform with
    // unsigned char.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Exact round trip of a binary fraction, whatever the locale.
std::string Hex(double value) {
  // 0.75 becomes "1.8p-1", without a "0x" prefix, which is the form Real reads. A float widened to
  // double for this call comes back as the same float.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::hex);
  return std::string(text, result.ptr);
}

constexpr double LONGEST_FRAME_SECONDS = 24.0 * 60.0 * 60.0;
constexpr int LAST_KIND = static_cast<int>(InputEvent::Kind::Text);
// Key numbers from a file must stay below this, since the input system uses them as indexes into
// bitsets of this size.
constexpr int KEY_COUNT = static_cast<int>(Key::Count);

// Reads the body line by line; every refusal names the file and the line.
class Reader {
 public:
  // Only a view of the body is kept, and the words handed out are views into it as well, so the
  // text must outlive the reader and those words.
  Reader(std::string_view body, std::string name) : body(body), name(std::move(name)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw ReplayError("replay file " + name + " is damaged at line " + std::to_string(line) + ": " + what);
  }
  bool AtEnd() const { return at >= body.size(); }

  // The next line's words, the line itself consumed.
  std::vector<std::string_view> Words() {
    // Counted before anything can fail, so a refusal names the line being read, with the first
    // line as 1.
    ++line;
    const std::size_t end = body.find('\n', at);
    if (end == std::string_view::npos) Fail("a line does not end");
    std::string_view text = body.substr(at, end - at);
    at = end + 1;
    std::vector<std::string_view> words;
    // Words are split at single spaces: two spaces in a row give an empty word, and an empty line
    // gives no words at all.
    while (!text.empty()) {
      const std::size_t space = text.find(' ');
      words.push_back(text.substr(0, space));
      text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    }
    return words;
  }
  std::vector<std::string_view> Expect(std::string_view tag, std::size_t count) {
    std::vector<std::string_view> words = Words();
    // The size is compared first because an empty line has no `words[0]`.
    if (words.size() != count || words[0] != tag)
      Fail("expected a '" + std::string(tag) + "' line of " + std::to_string(count - 1) + " values");
    return words;
  }
  // `count` raw bytes and the newline after them.
  std::string Bytes(std::uint64_t count) {
    // The first test also guards the second: with a count of 2^64 - 1, `count + 1` would wrap to 0
    // and pass. Once both hold, `body[at + count]` is inside the text.
    if (count > body.size() - at || count + 1 > body.size() - at || body[at + count] != '\n')
      Fail("a block of " + std::to_string(count) + " bytes is cut short");
    std::string bytes(body.substr(at, count));
    // Raw bytes may contain newlines: a value with two of them spans three lines, so later
    // refusals still name the right line.
    line += 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    at += count + 1;
    return bytes;
  }
  template <class T>
  T Number(std::string_view word) {
    T value{};
    // The whole word has to be used up, so "12x" is refused although its start is a number.
    // Overflow of T is reported through `error`.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) Fail("'" + std::string(word) + "' is not a number");
    return value;
  }
  double Real(std::string_view word) {
    double value = 0.0;
    // from_chars also accepts "inf" and "nan", which is why ReadBody tests the frame lengths with
    // isfinite.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::hex);
    if (error != std::errc{} || end != word.data() + word.size()) Fail("'" + std::string(word) + "' is not a length");
    return value;
  }

 private:
  std::string_view body;
  std::string name;
  std::size_t at = 0;
  int line = 0;  // the last line read, so a refusal names the line it read
};

InputEvent ReadEvent(Reader& in) {
  const auto w = in.Expect("e", 7);
  InputEvent event;
  const int kind = in.Number<int>(w[1]);
  const int key = in.Number<int>(w[5]);
  // Both numbers are checked before the casts below turn them into enum values.
  if (kind < 0 || kind > LAST_KIND) in.Fail("input kind " + std::to_string(kind) + " is unknown");
  if (key < 0 || key >= KEY_COUNT) in.Fail("key " + std::to_string(key) + " is unknown");
  event.kind = static_cast<InputEvent::Kind>(kind);
  event.touchId = in.Number<int>(w[2]);
  event.position = {static_cast<float>(in.Real(w[3])), static_cast<float>(in.Real(w[4]))};
  event.key = static_cast<Key>(key);
  // The text block is present for events without text too: a count of 0 is followed by a bare
  // newline, which Bytes consumes.
  event.text = in.Bytes(in.Number<std::uint64_t>(w[6]));
  return event;
}

WindowChange ReadChange(Reader& in, const std::vector<std::string_view>& w, std::uint64_t frameCount,
                        const std::vector<WindowChange>& before) {
  WindowChange change;
  change.beforeFrame = in.Number<std::uint64_t>(w[1]);
  bool known = false;
  // Names are compared with WindowChangeName, the function Write uses, so the spelling is kept in
  // one place. A new kind has to be added to this list as well.
  for (const auto kind : {WindowChange::Kind::Resize, WindowChange::Kind::Background, WindowChange::Kind::Foreground,
                          WindowChange::Kind::Quit})
    if (w[2] == WindowChangeName(kind)) {
      change.kind = kind;
      known = true;
    }
  if (!known) in.Fail("window change '" + std::string(w[2]) + "' is unknown");
  change.width = in.Number<int>(w[3]);
  change.height = in.Number<int>(w[4]);
  // Only a resize needs a real size; the other kinds carry their width and height along unchecked.
  if (change.kind == WindowChange::Kind::Resize && (change.width < 1 || change.height < 1))
    in.Fail("a resize to " + std::to_string(change.width) + " x " + std::to_string(change.height) + " pixels");
  // Changes come in the order they happened, none later than the end of the last frame.
  if (change.beforeFrame > frameCount)
    in.Fail("a window change after frame " + std::to_string(change.beforeFrame) + " of " + std::to_string(frameCount));
  // Equal numbers are allowed, since several changes can fall between the same two frames. With 3
  // frames, `beforeFrame` may be 3 (after the last frame) but not 4.
  if (!before.empty() && change.beforeFrame < before.back().beforeFrame)
    in.Fail("a window change after frame " + std::to_string(change.beforeFrame) + " is out of order");
  return change;
}

// A path the recording could have kept: relative, naming a file (not a folder), every part a
// real name, so restoring it writes one file inside the data folder.
bool IsKeptPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  // For "saves/x.bin" the parts are "saves" (0 to 5) and "x.bin" (6 to 11); `at` then becomes 12,
  // past the size of 11, and the loop ends. A missing slash gives npos, which min turns into the
  // end of the path.
  for (std::size_t at = 0; at <= path.size();) {
    const std::size_t slash = std::min(path.find('/', at), path.size());
    const std::string_view part = path.substr(at, slash - at);
    if (part.empty() || part == "." || part == "..") return false;
    at = slash + 1;
  }
  return true;
}

void ReadBody(Reader& in, ReplayFile& replay, std::uint64_t frameCount) {
  for (;;) {
    // Settings, files and changes are told apart by tag and word count, and are accepted in any
    // order until the "frames" line.
    const auto w = in.Words();
    if (w.size() == 5 && w[0] == "change") {
      replay.changes.push_back(ReadChange(in, w, frameCount, replay.changes));
    } else if (w.size() == 3 && w[0] == "setting") {
      replay.settings.emplace_back(std::string(w[1]), in.Bytes(in.Number<std::uint64_t>(w[2])));
    } else if (w.size() == 3 && w[0] == "file") {
      // The path's block comes before the contents' block, so it must be read first. It is checked
      // before the contents are read.
      const std::string path = in.Bytes(in.Number<std::uint64_t>(w[1]));
      if (!IsKeptPath(path)) in.Fail("kept file path '" + path + "' does not name a file inside the data folder");
      replay.files.push_back({path, in.Bytes(in.Number<std::uint64_t>(w[2]))});
    } else if (w.size() == 1 && w[0] == "frames") {
      break;
    } else {
      in.Fail("expected a setting, a file, a window change or the frames");
    }
  }
  // The count comes from the closing line. Frames are added as they are read, so a count that is
  // too high fails at the first missing "f" line.
  for (std::uint64_t i = 0; i < frameCount; ++i) {
    const auto w = in.Expect("f", 4);
    ReplayFrame& frame = replay.frames.emplace_back();
    frame.realSeconds = in.Real(w[1]);
    frame.gameSeconds = static_cast<float>(in.Real(w[2]));
    // A clock never runs backwards or forever; a file that says so was not written by one.
    if (!(std::isfinite(frame.realSeconds) && frame.realSeconds >= 0.0 && frame.gameSeconds >= 0.0f &&
          std::isfinite(frame.gameSeconds)))
      in.Fail("frame " + std::to_string(i + 1) + " has a length below 0 or without end");
    // Not even a game left minimised for long gives a frame of more than a day.
    if (frame.realSeconds > LONGEST_FRAME_SECONDS || frame.gameSeconds > LONGEST_FRAME_SECONDS)
      in.Fail("frame " + std::to_string(i + 1) + " lasts longer than a day");
    const std::uint64_t events = in.Number<std::uint64_t>(w[3]);
    for (std::uint64_t e = 0; e < events; ++e) frame.input.push_back(ReadEvent(in));
  }
  // The opposite case: a count that is too low leaves lines over.
  if (!in.AtEnd()) in.Fail("more frames than the file's count");
}

}  // namespace

const char* WindowChangeName(WindowChange::Kind kind) {
  switch (kind) {
    case WindowChange::Kind::Resize: return "resize";
    case WindowChange::Kind::Background: return "background";
    case WindowChange::Kind::Foreground: return "foreground";
    case WindowChange::Kind::Quit: return "quit";
  }
  // Reached only by a value outside the four kinds.
  return "resize";
}

std::string ReplayFile::Setting(const std::string& name) const {
  // The first match wins. A setting recorded with an empty value looks the same to the caller as a
  // missing one.
  for (const auto& [key, value] : settings)
    if (key == name) return value;
  return {};
}

void ReplayFile::Write(const std::filesystem::path& file) const {
  std::ostringstream out;
  out << MAGIC << ' ' << FORMAT << "\nbuild " << build << "\nseed " << seed << "\nstart " << startTicks << "\nscreen " << screenWidth << ' '
      << screenHeight << '\n';
  // The size goes ahead of the value so that spaces and newlines inside it cannot be mistaken for
  // the layout.
  for (const auto& [key, value] : settings) out << "setting " << key << ' ' << value.size() << '\n' << value << '\n';
  for (const KeptFile& f : files)
    out << "file " << f.path.size() << ' ' << f.bytes.size() << '\n' << f.path << '\n' << f.bytes << '\n';
  for (const WindowChange& c : changes)
    out << "change " << c.beforeFrame << ' ' << WindowChangeName(c.kind) << ' ' << c.width << ' ' << c.height << '\n';
  out << "frames\n";
  for (const ReplayFrame& frame : frames) {
    // The number of events is written before them because ReadBody relies on it to know where the
    // next frame starts.
    out << "f " << Hex(frame.realSeconds) << ' ' << Hex(frame.gameSeconds) << ' ' << frame.input.size() << '\n';
    for (const InputEvent& e : frame.input)
      out << "e " << static_cast<int>(e.kind) << ' ' << e.touchId << ' ' << Hex(e.position.x) << ' '
          << Hex(e.position.y) << ' ' << static_cast<int>(e.key) << ' ' << e.text.size() << '\n'
          << e.text << '\n';
  }
  std::string text = out.str();
  char last[64];
  // The checksum covers everything up to and including the newline before this line. The longest
  // line is 42 characters, so it fits in `last`.
  std::snprintf(last, sizeof last, "end %zu %016" PRIx64 "\n", frames.size(), Checksum(text));
  text += last;
  if (!AtomicFile::Write(file, text)) throw ReplayError("cannot write the replay file " + file.string());
}

ReplayFile ReplayFile::Read(const std::filesystem::path& file, const std::string& expectedBuild) {
  const std::string name = file.string();
  // Binary, because translated line endings would upset both the byte counts and the checksum.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw ReplayError("cannot open the replay file " + name);
  const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());

  // A separate reader for the first two lines, run before the checksum test, so that a file of
  // another format or build is reported as that even if the rest of it is cut or changed.
  Reader header(text, name);
  // The space is part of the comparison, so a longer first word that merely begins with MAGIC does
  // not match.
  const std::string magic = std::string(MAGIC) + ' ';
  if (text.compare(0, magic.size(), magic) != 0) throw ReplayError(name + " is not a replay file");
  // A file cut inside its first two lines is cut short like any other, not damaged.
  const std::size_t firstEnd = text.find('\n');
  if (firstEnd == std::string::npos || text.find('\n', firstEnd + 1) == std::string::npos)
    throw ReplayError("replay file " + name + " is cut short: its closing line is missing");
  const auto format = header.Expect(MAGIC, 2);
  if (header.Number<int>(format[1]) != FORMAT)
    throw ReplayError("replay file " + name + " has format " + std::string(format[1]) + "; this build reads format " +
                      std::to_string(FORMAT));
  ReplayFile replay;
  replay.build = std::string(header.Expect("build", 2)[1]);
  if (replay.build != expectedBuild)
    throw ReplayError("replay file " + name + " was recorded by cubetrain " + replay.build + "; this is cubetrain " +
                      expectedBuild + ", which cannot play it the same");

  // The last line holds the frame count and the checksum of all before it.
  const std::size_t lastStart = text.size() < 2 ? std::string::npos : text.rfind('\n', text.size() - 2);
  const std::string_view last = lastStart == std::string::npos ? std::string_view{} : std::string_view(text).substr(lastStart + 1);
  unsigned long long sum = 0;
  std::size_t count = 0;
  if (text.back() != '\n' || std::sscanf(std::string(last).c_str(), "end %zu %llx", &count, &sum) != 2)
    throw ReplayError("replay file " + name + " is cut short: its closing line is missing");
  const std::string_view body = std::string_view(text).substr(0, lastStart + 1);
  if (Checksum(body) != sum) throw ReplayError("replay file " + name + " is damaged: its checksum does not match");

  Reader in(body, name);
  // These lines are read again only to move this reader on, which keeps its line numbers equal to
  // the file's.
  in.Words();  // the format and build lines, checked above
  in.Words();
  replay.seed = in.Number<std::uint64_t>(in.Expect("seed", 2)[1]);
  replay.startTicks = in.Number<std::int64_t>(in.Expect("start", 2)[1]);
  const auto screen = in.Expect("screen", 3);
  replay.screenWidth = in.Number<int>(screen[1]);
  replay.screenHeight = in.Number<int>(screen[2]);
  if (replay.screenWidth < 1 || replay.screenHeight < 1)
    in.Fail("a screen of " + std::to_string(replay.screenWidth) + " x " + std::to_string(replay.screenHeight) +
            " pixels");
  ReadBody(in, replay, count);
  return replay;
}

std::vector<KeptFile> ReplayFile::KeepFolder(const std::filesystem::path& folder) {
  std::vector<KeptFile> files;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Stored with '/' between the parts whatever the platform, which is the separator IsKeptPath
    // splits on.
    files.push_back({std::filesystem::relative(entry.path(), folder).generic_string(),
                     std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())});
  }
  // Directory iteration has no fixed order. Sorting gives the same list, and so the same
  // DigestFolder result, for the same contents.
  std::sort(files.begin(), files.end(), [](const KeptFile& a, const KeptFile& b) { return a.path < b.path; });
  return files;
}

std::string ReplayFile::Digest(std::string_view bytes) {
  // Sixteen digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, Checksum(bytes));
  return text;
}

std::string ReplayFile::DigestFolder(const std::filesystem::path& folder) {
  std::string all;
  // The zero bytes and the size mark where path and contents end; without them, moving a character
  // from the end of a path to the start of its contents would give the same digest.
  for (const KeptFile& f : KeepFolder(folder))
    all += f.path + '\0' + std::to_string(f.bytes.size()) + '\0' + f.bytes;
  return Digest(all);
}

// Files are written one after another, so a throw leaves the earlier ones in place. Nothing
// already in the folder is deleted; only a file at a kept path is replaced.
void ReplayFile::RestoreFolder(const std::vector<KeptFile>& files, const std::filesystem::path& folder) {
  for (const KeptFile& f : files) {
    const std::filesystem::path relative(f.path);
    // Tested here as well as in IsKeptPath, because a list can be passed in without having come
    // through Read.
    if (relative.is_absolute() || f.path.find("..") != std::string::npos)
      throw ReplayError("the replay's kept file '" + f.path + "' lies outside the data folder");
    const std::filesystem::path target = folder / relative;
    // A kept path may run through one kept as a file ("a", then "a/b"): refused like any
    // other file that cannot be restored, not left to escape as a filesystem error.
    std::error_code error;
    // Succeeds without an error when the folders already exist, so kept files can share a parent.
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
      throw ReplayError("cannot restore the replay's kept file '" + f.path + "' under " + folder.string() + ": " +
                        error.message());
    if (!AtomicFile::Write(target, f.bytes))
      throw ReplayError("cannot restore the replay's kept file " + target.string());
  }
}

}  // namespace engine
