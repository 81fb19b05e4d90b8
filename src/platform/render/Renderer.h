#pragma once
// What every renderer of an object shares, so code can reach "the object's renderer" whatever it
// is (a mesh, a particle system, a trail, a line): switch it off with `setEnabled`, and read or
// give it a material. `getComponent<Renderer>()` finds any of them.
#include <memory>

#include "platform/assets/Assets.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace bh {

class Renderer : public Behaviour {
public:
  Asset<Material> materialAsset;  // the file's "material"

  // This renderer's own material: a copy of the shared one, made on first use, so that what game
  // code changes through it (a block's colour, a flip-book's offset) changes this renderer only.
  Material& material();
  bool hasOwnMaterial() const { return own_ != nullptr; }
  // The material that renderers without their own copy share; code may set one it made.
  const Material& sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<const Material> material);
  // What is drawn: the own copy, else the shared material, else the kind's plain material.
  const Material& drawnMaterial() const { return own_ ? *own_ : sharedMaterial(); }
  // An instance of a template draws what the template's renderer was given in code: its shared
  // material, and a copy of its own one (so the instances still change only themselves).
  void copyFromPrototype(const Renderer& prototype);

protected:
  // Drawn when neither code nor the file gave a material.
  virtual const Material& plainMaterial() const;

private:
  std::shared_ptr<const Material> shared_;
  std::shared_ptr<Material> own_;
};

}  // namespace bh
