#pragma once
// How a surface looks: a shader by name, a colour, named float and colour properties and a main
// texture with offset and scale. Files under assets/materials/ describe shared materials; a
// renderer copies its material on the first change, so game code that recolours one block never
// recolours the others.
//
//   { "shader": "Standard", "color": "#e8a25aff", "floats": { "_Metallic": 0, "_Glossiness": 0.4 },
//     "mainTexture": "textures/belt", "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1],
//     "blend": "Opaque", "colors": { "_TopColor": [0.4, 0.6, 0.9, 1] } }
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace bh {

// Opaque surfaces write depth; transparent ones blend over them by alpha, additive ones add light.
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
public:
  // "Standard" (lit), "Unlit", "Skybox/Gradient" (a sky: _TopColor, _HorizonColor, _BottomColor).
  static bool knownShader(std::string_view name);

  explicit Material(std::string shader = "Standard", Color color = {1, 1, 1, 1});

  const std::string& shader() const { return shader_; }
  void setShader(std::string name);

  Color color() const { return color_; }
  void setColor(const Color& color) { color_ = color; }
  // "_Color" is the main colour.
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, const Color& color);
  bool hasColor(std::string_view name) const;

  // 0 for a property the material does not have, as the shaders read it.
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  bool hasFloat(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  const Texture* mainTexture() const { return mainTexture_.get(); }
  void setMainTexture(std::shared_ptr<const Texture> texture) { mainTexture_ = std::move(texture); }
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  // Only "_MainTex" exists; another name is an error line and changes nothing.
  void setTextureOffset(std::string_view name, const Vector2& offset);
  void setTextureScale(std::string_view name, const Vector2& scale);
  Vector2 getTextureOffset(std::string_view name) const;
  Vector2 getTextureScale(std::string_view name) const;

  BlendMode blend = BlendMode::Opaque;

private:
  bool isMainTexture(std::string_view name) const;
  std::string shader_;
  Color color_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::shared_ptr<const Texture> mainTexture_;
};

// Throws LoadError naming `label` and the JSON pointer of the first bad value.
Material readMaterial(const nlohmann::json& file, const std::string& label, Assets* assets);

template <>
struct AssetKind<Material> {
  static constexpr const char* kindName = "material";
  static std::shared_ptr<const Material> load(Assets& assets, std::string_view name);
};

}  // namespace bh

BH_ENUM_NAMES(bh::BlendMode, {{"Opaque", bh::BlendMode::Opaque},
                              {"Transparent", bh::BlendMode::Transparent},
                              {"Additive", bh::BlendMode::Additive}})
