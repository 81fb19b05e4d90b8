/*
 * Five pairs of GLSL sources, for meshes, the shadow map, the sky, particles and ribbons, and a
 * helper that turns the mesh pair into feature variants. Within a pair the vertex stage passes its
 * results through `out` variables that the fragment stage reads as `in` variables of the same name
 * and type, so the two strings, and in the mesh pair their #if guards, must change together. Only
 * the mesh pair works in linear light: it squares the colours it reads and takes the root of its
 * result. The sky, particles and ribbons write their colours without that conversion.
 */
#include "platform/render/gl/GlShaderSources.h"

namespace bh::gl::shaders {

// Every feature is a define (TEXTURED, UNLIT, SHADOWS, POINT_LIGHTS n), never a uniform branch: a
// software rasterizer runs both sides of a branch, and a loop over a uniform array gathers per pixel.
// The sun and the sky light are worked out per vertex: our shapes are low-poly with flat faces, so
// that is exact on faces and smooth enough on spheres. Shadow, point lights and fog stay per pixel.
const char* const meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aSurface;

uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;   // world to shadow map texture coordinates and depth
uniform vec4 uTextureTransform;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColor;       // linear, times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;

out vec3 vWorldPosition;
out vec4 vAmbient;    // linear albedo times ambient light (the albedo alone when unlit), and alpha
#ifndef UNLIT
out vec3 vSun;        // albedo times sun light, before shadowing (plus the highlight when untextured)
#endif
#ifdef TEXTURED
out vec2 vUv;
out vec3 vHighlight;  // the sun's specular highlight, before shadowing
#endif
#ifdef SHADOWS
out vec3 vShadow;
#endif
#if POINT_LIGHTS > 0
out vec3 vNormal;
out vec3 vAlbedo;
#endif

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vec3 albedo = aColor.rgb * aColor.rgb;
#ifdef TEXTURED
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
#endif
#ifdef UNLIT
  vAmbient = vec4(albedo, aColor.a);
#else
  mat3 linear = mat3(aModel);
  // The inverse transpose of rotation × scale, without inverting: divide by the squared scales.
  vec3 squaredScale = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 n = normalize(linear * (aNormal / squaredScale));
  float metallic = clamp(aSurface.x, 0.0, 1.0);
  float gloss = clamp(aSurface.y, 0.0, 1.0);
  float facing = dot(n, uSunDirection);
  // A wrapped sun term and a sky/ground ambient keep the shading soft and flat-ish.
  float diffuse = clamp((facing + 0.15) / 1.15, 0.0, 1.0);
  float keep = 1.0 - 0.7 * metallic;
  vAmbient = vec4(albedo * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) * keep, aColor.a);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float highlight = pow(max(dot(n, normalize(uSunDirection + toEye)), 0.0), exp2(10.0 * gloss + 1.0)) * gloss;
  vec3 specular = mix(vec3(0.04), albedo, metallic) * uSunColor * (highlight * step(0.0, facing));
  vSun = albedo * uSunColor * (diffuse * keep);
#ifdef TEXTURED
  vHighlight = specular;
#else
  vSun += specular;
#endif
#ifdef SHADOWS
  // Steeper faces need more bias against acne; it varies smoothly enough to interpolate.
  vShadow = (uShadowMatrix * world).xyz;
  vShadow.z -= 0.0008 + 0.002 * (1.0 - max(facing, 0.0));
#endif
#if POINT_LIGHTS > 0
  vNormal = n;
  vAlbedo = albedo;
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

// The texture multiplies ambient, sun and point light, but the highlight is added after it, so a
// dark texel leaves the shine alone. Fog comes last before the root, still in linear light. A
// point light fades to exactly zero at its range: with range 10 and distance 5, reach is 1 -
// 25/100 = 0.75, and the falloff is 0.5625 / 7.25, about 0.078. The 1e-6 floor avoids a division
// by zero when a light touches the surface. Fog from 10 to 20 is passed as (100, 1/300); at
// distance 15 it is 125/300, or 0.42, eased to 0.38.
const char* const meshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec4 vAmbient;
#ifndef UNLIT
in vec3 vSun;
#endif
#ifdef TEXTURED
in vec2 vUv;
in vec3 vHighlight;
uniform sampler2D uMainTexture;
#endif
#ifdef SHADOWS
in vec3 vShadow;
// Its border is the far plane, so points outside the map are lit.
uniform sampler2DShadow uShadowMap;
#endif
#if POINT_LIGHTS > 0
in vec3 vNormal;
in vec3 vAlbedo;
uniform vec4 uPointPosition[POINT_LIGHTS];  // xyz, 1 / range²
uniform vec3 uPointColor[POINT_LIGHTS];     // linear, times intensity
#endif

uniform vec3 uCameraPosition;
uniform vec3 uFogColor;          // linear
uniform vec2 uFogRange;          // start², 1 / (end² − start²)

out vec4 fragColor;

// Gamma 2 instead of 2.2: a square and a root are far cheaper on a software rasterizer, and the
// look is the same to the eye.
void main() {
  vec3 color = vAmbient.rgb;
  float alpha = vAmbient.a;
#ifndef UNLIT
  // The comparison sampler filters four texels at once; one tap is soft enough at this size.
#ifdef SHADOWS
  float shadow = texture(uShadowMap, vShadow);
#else
  float shadow = 1.0;
#endif
  color += vSun * shadow;
#if POINT_LIGHTS > 0
  vec3 n = gl_FrontFacing ? vNormal : -vNormal;
  vec3 points = vec3(0.0);
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 offset = uPointPosition[i].xyz - vWorldPosition;
    float squared = dot(offset, offset);
    float reach = max(1.0 - squared * uPointPosition[i].w, 0.0);
    float lambert = max(dot(n, offset), 0.0) * inversesqrt(max(squared, 1e-6));
    points += uPointColor[i] * (lambert * reach * reach / (1.0 + squared * 0.25));
  }
  color += vAlbedo * points;
#endif
#endif
#ifdef TEXTURED
  vec4 texel = texture(uMainTexture, vUv);
  color *= texel.rgb * texel.rgb;
  alpha *= texel.a;
#ifndef UNLIT
  color += vHighlight * shadow;
#endif
#endif
  vec3 away = vWorldPosition - uCameraPosition;
  float fog = clamp((dot(away, away) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog * (3.0 - 2.0 * fog));
  fragColor = vec4(sqrt(color), alpha);
}
)";

// Position and model matrix keep the locations they have in meshVertex, and the matrix fills 3 to
// 6, so the same vertex and instance layout fits both. The light's matrix here must agree with the
// mesh shader's uShadowMatrix, or shadows shift away from their casters.
const char* const shadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// The body is empty because the rasterizer writes depth from gl_Position by itself. No colour
// output is declared, and no texture is read, so a texture's transparent parts still cast a
// shadow.
const char* const shadowFragment = R"(#version 330 core
void main() {}
)";

// No vertex attributes are read: a draw of three vertices gives the corners (0,0), (2,0) and
// (0,2), which become clip positions (-1,-1), (3,-1) and (-1,3), enough to cover the square from
// -1 to 1. Subtracting the near point from the far one leaves a direction free of the camera's
// position. Depth comes out as 1, the far plane, so a depth test against a buffer cleared to 1 has
// to accept equal values.
const char* const skyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  // One triangle that covers the screen.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vec2 clip = corner * 2.0 - 1.0;
  // The view ray is affine in screen position, so it can be interpolated; only its length is not.
  vec4 farPoint = uInverseViewProjection * vec4(clip, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(clip, -1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// The direction is normalized per pixel because interpolation changes its length, and both the
// gradient and the sun term need a unit vector. At up = 0.25 the blend is already 0.5. The
// products add exponents: 16 + 8 = 24 for the glow and 512 + 64 + 16 + 8 = 600 for the disc. Ten
// degrees from the sun the glow still adds about 0.17 of uSunGlow while the disc adds almost
// nothing.
const char* const skyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uBottomColor;
uniform vec3 uSunDirection;
uniform vec3 uSunGlow;
out vec4 fragColor;
void main() {
  vec3 direction = normalize(vDirection);
  float up = direction.y;
  // A square root eases both halves away from the horizon; a power costs far more per pixel.
  float blend = sqrt(abs(up));
  vec3 color = mix(uHorizonColor, up >= 0.0 ? uTopColor : uBottomColor, blend);
  // Powers of the sun's closeness by squaring: a wide glow (24th) and the disc (about the 600th).
  float sun = max(dot(direction, uSunDirection), 0.0);
  float p2 = sun * sun, p4 = p2 * p2, p8 = p4 * p4, p16 = p8 * p8, p32 = p16 * p16;
  float p64 = p32 * p32, p128 = p64 * p64, p256 = p128 * p128, p512 = p256 * p256;
  color += uSunGlow * (p16 * p8 * 0.25 + p512 * p64 * p16 * p8);
  fragColor = vec4(color, 1.0);
}
)";

// Corners run from -0.5 to 0.5, so aCentreSize.w is the full side length in world units. The
// rotation is in radians and is applied in the camera's plane: a quarter turn takes (0.5, 0.5) to
// (-0.5, 0.5). Texture coordinates use the corner before it is turned, which makes the picture
// rotate with the quad.
const char* const particleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec4 uTextureTransform;
uniform vec4 uTint;  // the material's colour
out vec2 vUv;
out vec2 vCorner;
out vec4 vColor;
void main() {
  float c = cos(aRotation), s = sin(aRotation);
  vec2 turned = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
  vec3 world = aCentreSize.xyz + (uCameraRight * turned.x + uCameraUp * turned.y) * aCentreSize.w;
  vUv = (aCorner + 0.5) * uTextureTransform.xy + uTextureTransform.zw;
  vCorner = aCorner + 0.5;
  vColor = aColor * uTint;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The dot's alpha is 1 at the centre, 0.5 halfway out and 0 from the edge on. The clamp matters in
// the quad's corners, where r reaches 1.41 and would otherwise make the value negative.
const char* const particleFragment = R"(#version 330 core
in vec2 vUv;
in vec2 vCorner;
in vec4 vColor;
uniform int uHasTexture;
uniform sampler2D uMainTexture;
out vec4 fragColor;
void main() {
  vec4 shape;
  if (uHasTexture != 0) {
    shape = texture(uMainTexture, vUv);
  } else {
    // A soft round dot, whatever the texture transform.
    float r = length(vCorner * 2.0 - 1.0);
    float a = clamp(1.0 - r, 0.0, 1.0);
    shape = vec4(1.0, 1.0, 1.0, a * a * (3.0 - 2.0 * a));
  }
  fragColor = shape * vColor;
}
)";

// Positions arrive in world space, so there is no model matrix. There is no uTint either: the
// vertex colour goes through as it is, and a material colour has to be part of it already.
const char* const ribbonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The texture is optional through a uniform, as for particles, but without one the strip is a
// plain area of the vertex colour with no soft shape.
const char* const ribbonFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uHasTexture;
uniform sampler2D uMainTexture;
out vec4 fragColor;
void main() {
  fragColor = uHasTexture != 0 ? texture(uMainTexture, vUv) * vColor : vColor;
}
)";

// GLSL wants #version before anything but comments and white space, so the defines go in right
// behind that line. They must end with a newline, or the source's next line would become part of
// the last define.
std::string withDefines(const char* source, const std::string& defines) {
  std::string text(source);
  // The version line is taken to be the first line and to end in a newline, as it does in the
  // sources above.
  const std::size_t lineEnd = text.find('\n');
  return text.insert(lineEnd + 1, defines);
}

}  // namespace bh::gl::shaders
