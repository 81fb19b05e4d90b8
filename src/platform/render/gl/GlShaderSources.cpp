#include "platform/render/gl/GlShaderSources.h"

namespace bh::gl::shaders {

// The sun and the sky light are worked out per vertex: our shapes are low-poly with flat faces, so
// that is exact on faces and smooth enough on spheres, and it halves the per-pixel work on a
// software rasterizer. Shadow, point lights and fog stay per pixel.
const char* const meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aSurface;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uTextureTransform;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // linear, times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vAmbient;
out vec3 vSun;        // sun light on the surface, before shadowing
out vec3 vHighlight;  // the sun's specular highlight, before shadowing
out vec4 vLightPosition;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  mat3 linear = mat3(aModel);
  // The inverse transpose of rotation × scale, without inverting: divide by the squared scales.
  vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 n = normalize(linear * (aNormal / squaredScale));
  vNormal = n;
  vWorldPosition = world.xyz;
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;

  float metallic = clamp(aSurface.x, 0.0, 1.0);
  float gloss = clamp(aSurface.y, 0.0, 1.0);
  vec3 albedo = aColor.rgb * aColor.rgb;
  float facing = dot(n, uSunDirection);
  // A wrapped sun term and a sky/ground ambient keep the shading soft and flat-ish.
  float diffuse = clamp((facing + 0.15) / 1.15, 0.0, 1.0);
  float keep = 1.0 - 0.7 * metallic;
  vAmbient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * keep;
  vSun = uSunColor * (diffuse * keep);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float highlight = pow(max(dot(n, normalize(uSunDirection + toEye)), 0.0), exp2(10.0 * gloss + 1.0)) * gloss;
  vHighlight = mix(vec3(0.04), albedo, metallic) * uSunColor * (highlight * step(0.0, facing));
  vLightPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const meshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vAmbient;
in vec3 vSun;
in vec3 vHighlight;
in vec4 vLightPosition;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz, 1 / range²
uniform vec3 uPointColor[8];     // linear, times intensity
uniform sampler2D uMainTexture;
uniform int uUnlit;
uniform vec3 uFogColor;          // linear
uniform vec2 uFogRange;          // start², 1 / (end² − start²)

out vec4 fragColor;

// Gamma 2 instead of 2.2: a square and a root are far cheaper on a software rasterizer, and the
// look is the same to the eye.
vec3 toLinear(vec3 c) { return c * c; }
vec3 toDisplay(vec3 c) { return sqrt(c); }

float sunShadow(vec3 normal) {
  // The comparison sampler filters four texels at once; one tap is soft enough at this size.
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  float bias = 0.0008 + 0.002 * (1.0 - max(dot(normal, uSunDirection), 0.0));
  float inside = step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0) * step(p.z, 1.0);
  return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - bias)), inside);
}

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  // A variant of its own: sampling costs even where a branch skips it.
  base *= texture(uMainTexture, vUv);
#endif
  vec3 albedo = toLinear(base.rgb);
  vec3 color = albedo;
  if (uUnlit == 0) {
    vec3 n = gl_FrontFacing ? vNormal : -vNormal;
    float shadow = uShadows != 0 ? sunShadow(n) : 1.0;
    vec3 light = vAmbient + vSun * shadow;
    for (int i = 0; i < uPointCount; ++i) {
      vec3 offset = uPointPosition[i].xyz - vWorldPosition;
      float squared = dot(offset, offset);
      float reach = max(1.0 - squared * uPointPosition[i].w, 0.0);
      float lambert = max(dot(n, offset), 0.0) * inversesqrt(max(squared, 1e-6));
      light += uPointColor[i] * (lambert * reach * reach / (1.0 + squared * 0.25));
    }
    color = albedo * light + vHighlight * shadow;
  }
  vec3 away = vWorldPosition - uCameraPosition;
  float fog = clamp((dot(away, away) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(toDisplay(color), base.a);
}
)";

const char* const shadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

const char* const shadowFragment = R"(#version 330 core
void main() {}
)";

const char* const skyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
  // One triangle that covers the screen.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vClip = corner * 2.0 - 1.0;
  gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

const char* const skyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uBottomColor;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
out vec4 fragColor;
void main() {
  vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
  float up = direction.y;
  vec3 color = up >= 0.0 ? mix(uHorizonColor, uTopColor, pow(up, 0.55))
                         : mix(uHorizonColor, uBottomColor, pow(-up, 0.45));
  float sun = max(dot(direction, uSunDirection), 0.0);
  color += uSunGlow * (pow(sun, 24.0) * 0.25 + pow(sun, 600.0));
  fragColor = vec4(color, 1.0);
}
)";

const char* const particleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uTextureTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  vec2 turned = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = aCentreSize.xyz + (uCameraRight * turned.x + uCameraUp * turned.y) * aCentreSize.w;
  vUv = (aCorner + 0.5) * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const particleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uHasTexture;
uniform sampler2D uMainTexture;
out vec4 fragColor;
void main() {
  vec4 shape;
  if (uHasTexture != 0) {
    shape = texture(uMainTexture, vUv);
  } else {
    // A soft round dot.
    float r = length(vUv * 2.0 - 1.0);
    float a = clamp(1.0 - r, 0.0, 1.0);
    shape = vec4(1.0, 1.0, 1.0, a * a * (3.0 - 2.0 * a));
  }
  fragColor = shape * vColor;
}
)";

std::string withDefine(const char* source, const char* name) {
  std::string text(source);
  const std::size_t lineEnd = text.find('\n');
  return text.insert(lineEnd + 1, std::string("#define ") + name + "\n");
}

}  // namespace bh::gl::shaders
