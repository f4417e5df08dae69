// Pictures and fonts of the interface, loaded from the content folder on first use and kept
// for the renderer's life. A file that cannot be loaded is reported once and drawn as a plain
// rectangle (pictures) or not at all (text).
#include <fstream>

#include "platform/data/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/GlCommon.h"
#include "platform/render/Mipmaps.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Sprite.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include "stb_image.h"

namespace {
// Turns a sprite into a GL texture and a font name with a pixel height into a baked glyph atlas,
// each looked up in a map before any file is read. Failures are stored in the same maps, as
// texture 0, empty font bytes or a null atlas, so they are not tried again. Both functions may
// bind a texture, so they keep boundTexture_ in step for BindTexture.
constexpr const char* kDefaultFont = "DejaVuSans";

bool ReadAll(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // In one read: a font is most of a megabyte, and byte by byte it costs the first frame.
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(size_t(size));
  in.seekg(0);
  return bool(in.read(reinterpret_cast<char*>(out.data()), size));
}
}  // namespace

uint32_t UiRenderer::TextureFor(const Sprite* sprite) {
  return !sprite || sprite->isProcedural() ? white_ : TextureFor(sprite->texture);
}

uint32_t UiRenderer::TextureFor(const std::string& file) {
  auto found = textures_.find(file);
  if (found != textures_.end()) return found->second ? found->second : white_;
  uint32_t& tex = textures_[file];
  const std::filesystem::path path = ContentFolder::Path() / file;
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
  if (!pixels) {
    Log::Error("GlRenderer: cannot load the picture " + path.string() + "; drawn as a plain rectangle");
    return white_;
  }
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  boundTexture_ = tex;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const std::vector<MipLevel> chain = MipChain(pixels, w, h);
  stbi_image_free(pixels);
  for (size_t k = 0; k < chain.size(); ++k)
    glTexImage2D(GL_TEXTURE_2D, GLint(k + 1), GL_RGBA8, chain[k].width, chain[k].height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 chain[k].rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

bool UiRenderer::FontBaked(const std::string& name, int pixelHeight) const {
  const std::string family = name.empty() ? kDefaultFont : name;
  // A family whose file is missing draws with the default font, or with nothing at all.
  if (auto file = fontFiles_.find(family); file != fontFiles_.end() && file->second.empty())
    return family == kDefaultFont || FontBaked(kDefaultFont, pixelHeight);
  return fonts_.count({family, pixelHeight}) > 0;
}

const std::vector<uint8_t>* UiRenderer::FontBytes(const std::string& family) {
  auto file = fontFiles_.find(family);
  if (file == fontFiles_.end()) {
    std::vector<uint8_t> bytes;
    const std::filesystem::path path = ContentFolder::Path() / "fonts" / (family + ".ttf");
    if (!ReadAll(path, bytes)) {
      // Reported once: later lookups of the name find it empty.
      Log::Error("GlRenderer: no font file " + path.string() +
                 (family != kDefaultFont ? "; the default font is used" : "; texts are not drawn"));
    }
    file = fontFiles_.emplace(family, std::move(bytes)).first;
  }
  return file->second.empty() ? nullptr : &file->second;
}

const FontAtlas* UiRenderer::FontFor(const std::string& name, int pixelHeight) {
  const std::string family = name.empty() ? kDefaultFont : name;
  auto key = std::make_pair(family, pixelHeight);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  const std::vector<uint8_t>* bytes = FontBytes(family);
  if (!bytes) return family == kDefaultFont ? nullptr : FontFor(kDefaultFont, pixelHeight);
  std::unique_ptr<FontAtlas> atlas;
  if (auto part = baking_.find(key); part != baking_.end()) {
    atlas = std::move(part->second);
    baking_.erase(part);
  } else {
    atlas = std::make_unique<FontAtlas>();
  }
  if (!atlas->Bake(*bytes, pixelHeight)) atlas.reset();
  boundTexture_ = 0;  // baking binds the atlas' texture
  return (fonts_[key] = std::move(atlas)).get();
}

bool UiRenderer::BakeSomeOf(const std::string& name, int pixelHeight) {
  const std::string family = name.empty() ? kDefaultFont : name;
  const std::vector<uint8_t>* bytes = FontBytes(family);
  if (!bytes) return family == kDefaultFont || BakeSomeOf(kDefaultFont, pixelHeight);
  auto key = std::make_pair(family, pixelHeight);
  if (fonts_.count(key)) return true;
  std::unique_ptr<FontAtlas>& atlas = baking_[key];
  if (!atlas) atlas = std::make_unique<FontAtlas>();
  const FontAtlas::BakeState state = atlas->BakeSome(*bytes, pixelHeight, bakeStepsLeft_);
  boundTexture_ = 0;  // baking binds the atlas' texture
  if (state == FontAtlas::BakeState::Partial) return false;
  if (state == FontAtlas::BakeState::Failed) atlas.reset();
  fonts_[key] = std::move(atlas);
  baking_.erase(key);
  return true;
}
