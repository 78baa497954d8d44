/*
 * Describes country flags as rows of data and paints them into small textures. The helper
 * functions turn colour texts into FlagLook values, and they nest, so a catalogue row reads as
 * bands with an optional disc around them. PaintFlag then decides the colour of each pixel from
 * such a row, and PaintUnknownFlag supplies the plain substitute.
 */
#include "content/flag_catalog.hpp"

#include <string>

namespace {

// A text that cannot be parsed becomes white, so a mistyped colour shows up as a white band and
// not as an error.
engine::Color C(std::string_view text) { return engine::ParseColor(text).value_or(engine::WHITE); }

// Leaving `c` out gives two bands; the third slot then repeats the first colour and is not
// painted. `code` is kept as a view, so it must point to text that outlives the look, such as a
// literal.
FlagLook Across(std::string_view code, std::string_view a, std::string_view b, std::string_view c = {}) {
  FlagLook look{code, false, {C(a), C(b), c.empty() ? C(a) : C(c)}, c.empty() ? 2 : 3};
  return look;
}
FlagLook Along(std::string_view code, std::string_view a, std::string_view b, std::string_view c = {}) {
  FlagLook look = Across(code, a, b, c);
  look.vertical = true;
  return look;
}
FlagLook WithDisc(FlagLook look, std::string_view color) {
  look.disc = true;
  look.discColor = C(color);
  return look;
}

// These are colour texts for C to parse, unlike engine::WHITE, which is a finished colour.
constexpr const char* RED = "#D52B1E";
constexpr const char* WHITE = "#FFFFFF";
constexpr const char* BLUE = "#0033A0";
constexpr const char* GREEN = "#009A44";
constexpr const char* YELLOW = "#FFD100";
constexpr const char* BLACK = "#000000";
constexpr const char* SKY = "#75AADB";

}  // namespace

// A plain field is written as two equal bands, as for "JP", and uneven bands by repeating a
// colour: "PT" is one third green and two thirds red.
const std::vector<FlagLook>& FlagCatalog() {
  static const std::vector<FlagLook> catalog{
      WithDisc(Across("AR", SKY, WHITE, SKY), "#F6B40E"),
      WithDisc(Across("AU", "#012169", "#012169"), WHITE),
      Along("BE", BLACK, "#FDDA24", "#EF3340"),
      WithDisc(Across("BR", GREEN, YELLOW, GREEN), "#002776"),
      WithDisc(Along("CA", RED, WHITE, RED), RED),
      Across("CL", WHITE, RED),
      Across("CO", YELLOW, "#003893", "#CE1126"),
      Across("CZ", WHITE, "#D7141A"),
      Across("DE", BLACK, "#DD0000", "#FFCE00"),
      WithDisc(Across("EG", "#CE1126", WHITE, BLACK), "#C09300"),
      Across("ES", "#AA151B", "#F1BF00", "#AA151B"),
      Along("FR", "#0055A4", WHITE, "#EF4135"),
      WithDisc(Across("GB", "#012169", RED, "#012169"), WHITE),
      Across("GR", "#0D5EAF", WHITE, "#0D5EAF"),
      Across("ID", RED, WHITE),
      WithDisc(Across("IN", "#FF9933", WHITE, "#138808"), "#000080"),
      WithDisc(Across("IS", "#02529C", "#02529C"), "#DC1E35"),
      Along("IT", "#009246", WHITE, "#CE2B37"),
      WithDisc(Across("JP", WHITE, WHITE), "#BC002D"),
      WithDisc(Across("KR", WHITE, WHITE), "#003478"),
      WithDisc(Along("MX", "#006847", WHITE, "#CE1126"), "#8C5A2B"),
      WithDisc(Across("MY", "#CC0001", WHITE, "#CC0001"), "#010066"),
      Along("NG", "#008751", WHITE, "#008751"),
      Across("NL", "#AE1C28", WHITE, "#21468B"),
      WithDisc(Across("NO", "#BA0C2F", "#BA0C2F"), "#00205B"),
      WithDisc(Across("NZ", "#012169", "#012169"), "#C8102E"),
      WithDisc(Across("PH", "#0038A8", "#CE1126"), WHITE),
      Across("PL", WHITE, "#DC143C"),
      WithDisc(Along("PT", "#006600", "#FF0000", "#FF0000"), YELLOW),
      WithDisc(Across("SA", "#006C35", "#006C35"), WHITE),
      WithDisc(Across("SE", "#006AA7", "#006AA7"), "#FECC00"),
      WithDisc(Across("SG", "#EF3340", WHITE), WHITE),
      Across("TH", "#A51931", "#2D2A4A", "#A51931"),
      WithDisc(Across("TR", "#E30A17", "#E30A17"), WHITE),
      Across("UA", "#0057B7", "#FFD700"),
      WithDisc(Across("US", "#B22234", WHITE, "#B22234"), "#3C3B6E"),
      WithDisc(Across("VN", "#DA251D", "#DA251D"), "#FFFF00"),
      WithDisc(Across("ZA", "#E03C31", GREEN, "#001489"), YELLOW),
  };
  return catalog;
}

std::shared_ptr<engine::Texture> PaintFlag(const FlagLook& look) {
  auto picture = engine::Texture::Create(std::string(look.code), FLAG_WIDTH, FLAG_HEIGHT);
  // Any count other than 2 or 3 is treated as 3, which keeps the band index inside the three
  // slots.
  const int count = look.bandCount >= 2 && look.bandCount <= 3 ? look.bandCount : 3;
  for (int y = 0; y < FLAG_HEIGHT; ++y)
    for (int x = 0; x < FLAG_WIDTH; ++x) {
      // Rows are stored bottom first; bands across run from the top.
      const int along = look.vertical ? x * count / FLAG_WIDTH : (FLAG_HEIGHT - 1 - y) * count / FLAG_HEIGHT;
      // Integer division picks the band. With three bands across, rows 0 to 10 from the top give
      // 0, rows 11 to 21 give 1 and rows 22 to 31 give 2.
      engine::Color colour = look.bands[along];
      // Offsets are doubled so that pixel centres stay whole numbers: columns 23 and 24 give -1
      // and 1.
      const int dx = 2 * x + 1 - FLAG_WIDTH;
      const int dy = 2 * y + 1 - FLAG_HEIGHT;
      // In doubled units the limit is 32 * 32 / 4 = 256, or 16 squared, so the disc has a radius
      // of 8 pixels and is half as high as the flag.
      if (look.disc && dx * dx + dy * dy <= FLAG_HEIGHT * FLAG_HEIGHT / 4) colour = look.discColor;
      picture->SetPixel(x, y, colour);
    }
  return picture;
}

std::shared_ptr<engine::Texture> PaintUnknownFlag() {
  auto picture = engine::Texture::Create(std::string(UNKNOWN_FLAG_NAME), FLAG_WIDTH, FLAG_HEIGHT);
  picture->Fill(C("#9E9E9E"));
  return picture;
}
