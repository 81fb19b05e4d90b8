#include "platform/render/gl/GlShaderSources.h"

namespace bh::gl::shaders {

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

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vSurface;
out vec4 vLightPosition;

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  mat3 linear = mat3(aModel);
  // The inverse transpose of rotation × scale, without inverting: divide by the squared scales.
  vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / squaredScale);
  vWorldPosition = world.xyz;
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;
  vSurface = aSurface;
  vLightPosition = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const meshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vSurface;
in vec4 vLightPosition;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // linear, times intensity
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uPointCount;
uniform vec4 uPointPosition[8];  // xyz, range
uniform vec3 uPointColor[8];     // linear, times intensity
uniform int uHasTexture;
uniform sampler2D uMainTexture;
uniform int uUnlit;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

out vec4 fragColor;

vec3 toLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 toDisplay(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

float sunShadow(vec3 normal) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(normal, uSunDirection), 0.0);
  float bias = 0.0008 + 0.002 * slope;
  float lit = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
  return lit / 9.0;
}

void main() {
  vec4 base = vColor;
  if (uHasTexture != 0) base *= texture(uMainTexture, vUv);
  vec3 albedo = toLinear(base.rgb);
  vec3 color;
  if (uUnlit != 0) {
    color = albedo;
  } else {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float metallic = clamp(vSurface.x, 0.0, 1.0);
    float gloss = clamp(vSurface.y, 0.0, 1.0);
    vec3 diffuseColor = albedo * (1.0 - 0.7 * metallic);
    vec3 specularColor = mix(vec3(0.04), albedo, metallic);
    float exponent = exp2(10.0 * gloss + 1.0);

    // A wrapped sun term and a sky/ground ambient keep the shading soft and flat-ish.
    float facing = dot(n, uSunDirection);
    float diffuse = clamp((facing + 0.15) / 1.15, 0.0, 1.0);
    float shadow = sunShadow(n);
    vec3 halfway = normalize(uSunDirection + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), exponent) * gloss * step(0.0, facing);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    color = diffuseColor * (ambient + uSunColor * diffuse * shadow) + specularColor * uSunColor * specular * shadow;

    for (int i = 0; i < uPointCount; ++i) {
      vec3 offset = uPointPosition[i].xyz - vWorldPosition;
      float distance = length(offset);
      float reach = clamp(1.0 - pow(distance / uPointPosition[i].w, 2.0), 0.0, 1.0);
      float attenuation = reach * reach / (1.0 + distance * distance * 0.25);
      vec3 l = offset / max(distance, 0.0001);
      float lambert = max(dot(n, l), 0.0);
      float shine = pow(max(dot(n, normalize(l + toEye)), 0.0), exponent) * gloss;
      color += (diffuseColor * lambert + specularColor * shine) * uPointColor[i] * attenuation;
    }
  }
  float fog = smoothstep(uFogRange.x, uFogRange.y, length(vWorldPosition - uCameraPosition));
  color = mix(color, toLinear(uFogColor), fog);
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

}  // namespace bh::gl::shaders
