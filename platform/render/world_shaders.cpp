/*
 * Supplies the GLSL ES 3.00 sources for lit shapes, terrain, sky, stars, particles and the final
 * stretch to the window. The lit sources are put together on request from a header of defines, a
 * uniform block shared by both stages, and one body per stage whose conditionals pick the variant.
 * Both stages of a program must be asked for with the same variant and point-light choice, or
 * their inputs and outputs will not match. The other sources are complete constants. Sky and stars
 * write w as their z, giving depth 1, so the depth test must accept equal values against a cleared
 * buffer.
 */
#include "platform/render/world_shaders.h"

#include "platform/render/scene_lights.h"
#include "platform/render/shape_instance.h"

namespace zf::WorldShaders {
namespace {

// Has to come first in every lit source, because GLSL ES accepts the version directive only on the
// first line.
std::string header(LitVariant variant, bool pointLights) {
    std::string s = "#version 300 es\n";
    // The array lengths the renderer fills.
    s += "#define INSTANCES " + std::to_string(ShapeInstanceBuffer::kPerDraw) + "\n";
    // POINTS sizes the light arrays of the Frame block, so it must agree with the structure
    // uploaded into it. POINTS_PER_SHAPE only limits the fragment loop.
    s += "#define POINTS " + std::to_string(SceneLights::kMaxPoints) + "\n";
    s += "#define POINTS_PER_SHAPE " + std::to_string(SceneLights::kMaxPerShape) + "\n";
    if (variant == LitVariant::Textured) s += "#define TEXTURED 1\n";
    // Terrain is textured too, so it sets both defines; the bodies test TERRAIN to keep it off the
    // box projection and the plain texture multiply.
    if (variant == LitVariant::Terrain) s += "#define TEXTURED 1\n#define TERRAIN 1\n";
    if (pointLights) s += "#define POINT_LIGHTS 1\n";
    return s;
}

// Lights each vertex with ambient and the directional light, leaving point lights to the fragment
// stage. The ambient factor runs from 1.0 facing up to 0.5 facing down. With a baked shade of 0.3,
// a vertex at mesh height -0.5 keeps 0.7 of its light, one at 0 keeps 0.85 and one at 0.5 keeps
// all. Fog is 1 - exp(-f * f): density times distance of 0.5 gives about 0.22, and 1 gives about
// 0.63. Level terrain is nearly all grass (blend at most 0.09), while a normal with y of 0.8 is
// bare earth whatever the patches say.
constexpr const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// The shapes of a batch, one a copy (gl_InstanceID); the terrain draws one chunk run at a time.
struct Instance {
    vec4 rows[3];      // the model matrix's first three rows
    vec4 color;
    vec4 sizeRepeats;  // xyz: metres per mesh unit along the object's axes, w: texture repeats per metre
    vec4 flags;        // x: two-sided, y: baked shade of what stands near the ground, z: glows (its own colour, unlit), w: point lights
    ivec4 lights[2];   // the pass's point lights that reach it, the first flags.w of them
};
layout(std140) uniform Instances { Instance uInstances[INSTANCES]; };
#ifdef POINT_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
flat out ivec4 vLightsA;
flat out ivec4 vLightsB;
flat out int vLightCount;
#endif
#ifndef TERRAIN
out vec4 vColor;  // the terrain's colours are all in its texture
#endif
out vec3 vLight;
out float vFog;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef TERRAIN
out float vBlend;
#endif
void main() {
    vec4 r0 = uInstances[gl_InstanceID].rows[0];
    vec4 r1 = uInstances[gl_InstanceID].rows[1];
    vec4 r2 = uInstances[gl_InstanceID].rows[2];
    vec4 iColor = uInstances[gl_InstanceID].color;
    vec4 iSizeRepeats = uInstances[gl_InstanceID].sizeRepeats;
    vec4 iFlags = uInstances[gl_InstanceID].flags;
    vec4 position = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(r0, position), dot(r1, position), dot(r2, position), 1.0);
    // Normals by the model's cofactors: its inverse's transpose times its determinant, so exact
    // for any stretch or shear without an inverse per shape; a mirrored shape's point inwards.
    vec3 c0 = cross(r1.xyz, r2.xyz), c1 = cross(r2.xyz, r0.xyz), c2 = cross(r0.xyz, r1.xyz);
    vec3 n = normalize(vec3(dot(c0, aNormal), dot(c1, aNormal), dot(c2, aNormal)));
    if (dot(r0.xyz, c0) < 0.0) n = -n;  // the determinant's sign
    vec3 toEye = uCameraPosition.xyz - world.xyz;
    // Flat shapes are seen from both sides: light the side that faces the eye. (Solids must not:
    // at their silhouettes the smoothed normal turns away and would light them from behind.)
    if (iFlags.x > 0.5 && dot(n, toEye) < 0.0) n = -n;
#ifdef POINT_LIGHTS
    vWorld = world.xyz;
    vNormal = n;
    vLightsA = uInstances[gl_InstanceID].lights[0];
    vLightsB = uInstances[gl_InstanceID].lights[1];
    vLightCount = int(iFlags.w);
#endif
#ifndef TERRAIN
    vColor = aColor * iColor;
#endif
    // Hemisphere ambient: surfaces facing the sky get a little more; low parts of an object
    // near the ground a little less (the shade the object itself casts).
    vec3 light = uAmbient.rgb * (0.75 + 0.25 * n.y);
    light += uLightColor.rgb * max(dot(n, -uLightDirection.xyz), 0.0);
    float low = clamp(aPosition.y + 0.5, 0.0, 1.0);
    vLight = iFlags.z > 0.5 ? vec3(1.0) : light * (1.0 - iFlags.y * (1.0 - low));
    float f = uFog.w * length(toEye);
    vFog = 1.0 - exp(-f * f);
#ifdef TERRAIN
    vUv = world.xz * iSizeRepeats.w;
    // Bare earth on slopes and in broad patches; grass elsewhere.
    float patches = sin(world.x * 0.071 + sin(world.z * 0.053) * 2.0) * sin(world.z * 0.067 + 1.3);
    vBlend = clamp((0.96 - n.y) * 14.0 + patches * 0.9 - 0.25, 0.0, 1.0);
#elif defined(TEXTURED)
    // Box projection in the object's own metres, by the face's main axis.
    vec3 p = aPosition * iSizeRepeats.xyz;
    vec3 an = abs(aNormal);
    vec2 uv = an.x > an.y && an.x > an.z ? p.zy : (an.y > an.z ? p.xz : p.xy);
    vUv = uv * iSizeRepeats.w;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Adds point lights per pixel to the interpolated light, then mixes in fog last so that distance
// hides lit and unlit surfaces alike. A shape's light indices sit in two ivec4s, so index 5 is
// vLightsB[1] and POINTS_PER_SHAPE cannot exceed 8. The fade is squared and reaches zero at the
// light's range: 5 metres from a light of range 10 leaves 0.25. The lower limit on the distance
// avoids dividing by zero at the light itself.
constexpr const char* kLitFragmentBody = R"(
#ifndef TERRAIN
in vec4 vColor;
#endif
in vec3 vLight;
in float vFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef TERRAIN
in float vBlend;
#endif
#ifdef POINT_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
flat in ivec4 vLightsA;
flat in ivec4 vLightsB;
flat in int vLightCount;
#endif
out vec4 fragColor;
void main() {
#ifdef TERRAIN
    // One read: grass in the colour, the earth's shade in alpha.
    vec4 ground = texture(uTexture, vUv);
    vec3 base = mix(ground.rgb * uGroundTint.rgb, mix(uEarthDark.rgb, uEarthLight.rgb, ground.a), vBlend);
    float alpha = 1.0;
#else
    vec3 base = vColor.rgb;
    float alpha = vColor.a;
#endif
#if defined(TEXTURED) && !defined(TERRAIN)
    base *= texture(uTexture, vUv).rgb;
#endif
    vec3 light = vLight;
#ifdef POINT_LIGHTS
    vec3 n = normalize(vNormal);
    for (int i = 0; i < POINTS_PER_SHAPE; ++i) {
        if (i >= vLightCount) break;
        int k = i < 4 ? vLightsA[i] : vLightsB[i - 4];
        vec4 point = uPointPlace[k];
        vec3 d = point.xyz - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / point.w, 0.0, 1.0);
        light += uPointColor[k].rgb * fade * fade * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
#endif
    fragColor = vec4(mix(base * light, uFog.rgb, vFog), alpha);
}
)";

// What every lit program shares for a pass, in both stages (so written once): the layout is
// FrameConstants' (std140).
constexpr const char* kFrameBlock = R"(
layout(std140) uniform Frame {
    mat4 uViewProjection;
    vec4 uCameraPosition;  // xyz
    vec4 uLightDirection;  // xyz, the moon's (or the scene's directional light's) travel
    vec4 uLightColor;
    vec4 uAmbient;
    vec4 uFog;             // rgb: the colour far things fade to, w: density
    vec4 uEarthDark;       // the terrain's bare earth, its dark and light shade, and the grass's tint
    vec4 uEarthLight;
    vec4 uGroundTint;
    vec4 uPointPlace[POINTS];  // every point light of the pass (xyz, w its range); a shape names those that reach it
    vec4 uPointColor[POINTS];
};
)";

}  // namespace

// The frame block precedes the body, which uses its uniforms without declaring them.
std::string litVertex(LitVariant variant, bool pointLights) {
    return header(variant, pointLights) + kFrameBlock + kLitVertexBody;
}
// Fragment shaders have no default float precision in GLSL ES, so it is set ahead of the block,
// the first place that declares floats.
std::string litFragment(LitVariant variant, bool pointLights) {
    return header(variant, pointLights) + "precision highp float;\n" + kFrameBlock + kLitFragmentBody;
}

// A dome of vertex colours around the eye, on the far plane: one interpolated colour a pixel.
const char* const kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vColor;
void main() {
    vColor = aColor.rgb;
    vec4 p = uViewProjection * vec4(uCameraPosition + aPosition * 100.0, 1.0);
    gl_Position = p.xyww;
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Stars and the moon: points on the far plane, each a round soft dot of its own size.
const char* const kStarVertex = R"(#version 300 es
layout(location = 0) in vec3 aDirection;
layout(location = 1) in vec3 aSize;   // x: pixels at 720 lines, y: how hard its edge is
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uPixelScale;
out vec4 vColor;
out float vHard;
void main() {
    vColor = aColor;
    vHard = aSize.y;
    vec4 p = uViewProjection * vec4(uCameraPosition + aDirection * 100.0, 1.0);
    gl_Position = p.xyww;
    gl_PointSize = max(aSize.x * uPixelScale, 1.0);
}
)";

// The distance r is 0 at the centre and 1 at the middle of each side, so the square's corners go
// black. With vHard at 0.5, r of 0.75 gives half brightness. The fade is in the colour while alpha
// stays 1, so alpha blending would not soften the edge; vHard must stay below 1 for smoothstep to
// be defined.
const char* const kStarFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in float vHard;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord - 0.5) * 2.0;
    float a = 1.0 - smoothstep(vHard, 1.0, r);
    fragColor = vec4(vColor.rgb * a, 1.0);
}
)";

// Particles: camera-facing quads built from a centre, a corner and a size.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCorner;  // xy: -1..1 corner, z: size in metres
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner.xy;
    float f = uFogDensity * length(uCameraPosition - aCentre);
    vColor = vec4(aColor.rgb, aColor.a * exp(-f * f));
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * aCorner.z * 0.5;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Here r is the squared distance from the centre. A soft dot fades as (1 - r) squared, 0.25 at r =
// 0.5; a hard chip is a full disc out to r = 0.8, about 0.89 of the half-width. Both are empty at
// the corners, where r is 2. Fog has already thinned the alpha in the vertex stage, so far
// particles vanish instead of taking the fog's colour.
const char* const kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
uniform float uHard;  // 1: a hard-edged chip (a fragment of something), 0: a soft dot
out vec4 fragColor;
void main() {
    float r = dot(vCorner, vCorner);
    float soft = clamp(1.0 - r, 0.0, 1.0);
    float a = mix(soft * soft, step(r, 0.8), uHard);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Stretches a reduced-resolution picture over the whole window.
const char* const kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The matching vertex stage reads no attributes: vertices 0, 1 and 2 land at (-1,-1), (3,-1) and
// (-1,3), one triangle covering the screen, with vUv running 0 to 1 across the visible part. It
// therefore needs a draw of three vertices. Alpha is forced to 1 whatever the picture holds.
const char* const kStretchFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

}  // namespace zf::WorldShaders
