/*
 * Holds the GLSL ES 3.00 sources of the render passes, as constant strings or, for the lit and
 * unlit surfaces, put together on request around a shared piece for haze. `kMeshVertex` passes
 * world position, normal, uv, colour and the place in the shadow map on to either surface shader.
 * The sky, blur and edge smoothing shaders read `vClip` from the triangle of `kFullScreenVertex`.
 * Names and types of the `out` and `in` variables must agree between the two stages, and the
 * uniform names are what the C++ side looks up, so a rename has to be made on both sides.
 */
#include "engine/render/shaders.h"

#include <string>

namespace vesk::render::shaders {

// The attribute locations are a contract with the vertex arrays. `uvScale` multiplies by xy and
// then adds zw: (2, 2, 0.5, 0) takes uv (0.25, 0.5) to (1, 1). The point looked up in the shadow
// map is first pushed out along the normal by `uShadowNormalOffset`, which keeps a surface from
// shadowing itself; `gl_Position` uses the point without the push.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
uniform vec4 uvScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv * uvScale.xy + uvScale.zw;
    vColour = aColour;
    vLight = uLightViewProjection * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

namespace {
// Haze, shared by lit and unlit surfaces.
constexpr const char* kHaze = R"(
uniform bool uFog;
uniform vec3 uFogColour;
uniform vec3 uFogRange;  // start, end, maximum
vec3 haze(vec3 c, vec3 world, vec3 eye) {
    if (!uFog) return c;
    float f = smoothstep(uFogRange.x, uFogRange.y, length(world - eye)) * uFogRange.z;
    return mix(c, uFogColour, f);
}
)";
}  // namespace

// Builds the source of one lit variant. Features that are left out are not compiled in, and
// neither are their uniforms, so each combination of bits is a program of its own.
std::string litFragment(unsigned features) {
    // `#version` has to be the first line. Fragment shaders have no default precision for floats
    // or shadow samplers, so both are given before the haze code declares its uniforms.
    std::string source = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
    // Four lookups are averaged, weakened by the strength and faded out towards the map's border.
    // With strength 0.6 and half the light blocked the factor is 1 - 0.6 * 0.5 = 0.7; with the
    // fade starting at 0.8, a point at 0.9 of the half width is half faded and gets 0.85. Points
    // outside the map count as sunlit, and surfaces turned away from the sun skip the lookup.
    if (features & lit::kSunShadow) source += "#define SUN_SHADOW\n";
    // Takes up to four spots, the size of the uniform arrays. Light falls with the square of what
    // is left of the range, so half way out a quarter remains and at the full range nothing. The
    // cone fades between the outer and the inner cosine.
    if (features & lit::kSpotLights) source += "#define SPOT_LIGHTS\n";
    // Takes up to two boxes. Darkness grows inwards from the box's z ends over the fade length,
    // while the x and y sides cut off sharply. A point 1 m inside with a fade of 4 m has depth
    // 0.25: the sun drops to 0.75 and, with `uDarkSky` 0.2, the sky light to 0.8. Overlapping
    // boxes take the darker value and don't add up.
    if (features & lit::kDarkVolumes) source += "#define DARK_VOLUMES\n";
    // The defines must stand before this text, whose `#ifdef` blocks read them. Back faces turn
    // their normal round, so thin sheets are lit from both sides. Sky and ground light blend by
    // the normal's height, and emission is added after lighting, so shadow doesn't dim it. Haze
    // comes last: for a range of 100 to 500 and a maximum of 0.8, a point 300 away is 0.4 haze.
    return source + kHaze + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vLight;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform float specular;
uniform float glossiness;
out vec4 fragColour;

#ifdef SUN_SHADOW
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;  // texel size, strength, fade start (0..1 of the map's half width)

float sunShadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float reach = max(edge.x, edge.y);
    if (reach >= 1.0 || p.z >= 1.0) return 1.0;
    float t = uShadowParams.x;
    // Four filtered lookups half a texel off the centre cover a 3 by 3 texel footprint.
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    lit *= 0.25;
    float fade = smoothstep(uShadowParams.z, 1.0, reach);
    return mix(1.0 - uShadowParams.y * (1.0 - lit), 1.0, fade);
}
#endif

#ifdef SPOT_LIGHTS
uniform int uSpotCount;
uniform vec3 uSpotPosition[4];
uniform vec3 uSpotDirection[4];
uniform vec3 uSpotColour[4];
uniform vec3 uSpotShape[4];  // range, cos outer, cos inner

vec3 spotLight(vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uSpotCount) break;
        vec3 d = uSpotPosition[i] - vWorld;
        float dist = length(d);
        vec3 l = d / max(dist, 0.0001);
        float cone = smoothstep(uSpotShape[i].y, uSpotShape[i].z, dot(-l, uSpotDirection[i]));
        float fall = clamp(1.0 - dist / uSpotShape[i].x, 0.0, 1.0);
        light += uSpotColour[i] * max(dot(n, l), 0.0) * cone * fall * fall;
    }
    return light;
}
#endif

#ifdef DARK_VOLUMES
uniform int uDarkCount;
uniform mat4 uDarkToLocal[2];
uniform vec4 uDarkShape[2];  // half extents, fade
uniform float uDarkSky[2];

// How much of the sun (x) and of the sky (y) reaches here, through the dark volumes.
vec2 openness() {
    vec2 open = vec2(1.0);
    for (int i = 0; i < 2; ++i) {
        if (i >= uDarkCount) break;
        vec3 local = (uDarkToLocal[i] * vec4(vWorld, 1.0)).xyz;
        vec3 inside = uDarkShape[i].xyz - abs(local);
        float depth = (inside.x > 0.0 && inside.y > 0.0) ? clamp(inside.z / uDarkShape[i].w, 0.0, 1.0) : 0.0;
        open = min(open, vec2(1.0 - depth, mix(1.0, uDarkSky[i], depth)));
    }
    return open;
}
#endif

void main() {
    vec4 base = uColour * vColour * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    vec3 toSun = -uSunDirection;
    float facing = max(dot(n, toSun), 0.0);
#ifdef DARK_VOLUMES
    vec2 open = openness();
#else
    vec2 open = vec2(1.0);
#endif
#ifdef SUN_SHADOW
    float shade = (facing > 0.0 ? sunShadow() : 1.0) * open.x;
#else
    float shade = open.x;
#endif
    vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) * open.y + uSunColour * facing * shade;
    float gloss = pow(max(dot(n, normalize(toSun + toEye)), 0.0), glossiness) * specular * shade * step(0.0001, facing);
    vec3 shine = uSunColour * gloss;
#ifdef SPOT_LIGHTS
    light += spotLight(n);
#endif
    vec3 c = base.rgb * light + shine + uEmission;
    fragColour = vec4(haze(c, vWorld, uCameraPosition), base.a);
}
)";
}
// A surface whose colour ignores sun, spots and shadow but still fades into the haze. Fragments
// with v above `_ShowT` are discarded, so a surface that should show whole needs a value beyond
// its largest v, such as `kShowAll`; a uniform left at 0 would hide nearly all of it.
std::string unlitFragment() {
    return std::string("#version 300 es\nprecision highp float;\n") + kHaze + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec4 vLight;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform float _ShowT;  // a reveal along v: only v up to it is drawn
out vec4 fragColour;
void main() {
    if (vUv.y > _ShowT) discard;
    vec4 base = uColour * vColour * texture(uTexture, vUv);
    fragColour = vec4(haze(base.rgb + uEmission, vWorld, uCameraPosition), base.a);
}
)";
}
// Reads only the position, so it works with any vertex array that has it at location 0.
// `uViewProjection` here has to be the matrix the lit programs get as `uLightViewProjection`, or
// the shadows land in the wrong place.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is written without the shader's help and the shadow framebuffer has no
// colour.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// One triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole target without a
// diagonal seam. It needs a draw of three vertices starting at 0 and no buffers. Its depth is that
// of the far plane, so against a buffer cleared to 1 it passes only a test that accepts equal
// depths.
const char* const kFullScreenVertex = R"(#version 300 es
out vec2 vClip;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's point on the far plane is taken back into the world to find the direction of view.
// Below the horizon the ground colour is reached quickly: at a height of -0.1 it is already 0.6 of
// the mix, and from -1/6 down it is all ground. `uSunDirection` points away from the sun, hence
// the minus; the high power makes the disc and the low one the glow round it.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform bool uSunDisc;
out vec4 fragColour;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.45)) : mix(uHorizon, uGround, clamp(-up * 6.0, 0.0, 1.0));
    if (uSunDisc) {
        float s = max(dot(dir, -uSunDirection), 0.0);
        c += uSunColour * (pow(s, 600.0) * 0.8 + pow(s, 12.0) * 0.12);
    }
    fragColour = vec4(c, 1.0);
}
)";

// Blurs along one direction only, so a round blur takes two runs, one across and one down. The sum
// is divided by the total of the weights, which keeps an even area at its own brightness if the
// weights are edited. Taps outside the picture depend on the source's wrap mode.
const char* const kBlurFragment = R"(#version 300 es
precision highp float;
in vec2 vClip;
uniform sampler2D uSource;
uniform vec2 uStep;  // from one tap to the next, in uv
out vec4 fragColour;
void main() {
    vec2 uv = vClip * 0.5 + 0.5;
    // Nine taps of a Gaussian with sigma of two taps.
    const float w[5] = float[5](0.2042, 0.1802, 0.1238, 0.0663, 0.0276);
    vec4 sum = texture(uSource, uv) * w[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, uv + uStep * float(i)) * w[i];
        sum += texture(uSource, uv - uStep * float(i)) * w[i];
    }
    fragColour = sum / (w[0] + 2.0 * (w[1] + w[2] + w[3] + w[4]));
}
)";

const char* const kEdgeSmoothingFragment = R"(#version 300 es
precision highp float;
in vec2 vClip;
uniform sampler2D uSource;
uniform vec2 uTexel;  // one pixel, in uv
out vec4 fragColour;
const float kEdgeLeast = 1.0 / 32.0;  // a step in brightness smaller than this is no edge
const float kEdgeShare = 1.0 / 8.0;   // nor one smaller than this share of the brightest neighbour
const float kDirectionFloor = 1.0 / 128.0;
const float kDirectionDamping = 1.0 / 8.0;
const float kReach = 8.0;  // pixels along the edge, at most
float brightness(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = vClip * 0.5 + 0.5;
    vec4 centre = texture(uSource, uv);
    float m = brightness(centre.rgb);
    float nw = brightness(texture(uSource, uv + vec2(-0.5, -0.5) * uTexel).rgb);
    float ne = brightness(texture(uSource, uv + vec2(0.5, -0.5) * uTexel).rgb);
    float sw = brightness(texture(uSource, uv + vec2(-0.5, 0.5) * uTexel).rgb);
    float se = brightness(texture(uSource, uv + vec2(0.5, 0.5) * uTexel).rgb);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(kEdgeLeast, hi * kEdgeShare)) {
        fragColour = centre;
        return;
    }
    // Across the edge is where the brightness changes most; the blend runs square to that.
    vec2 along = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float damping = max((nw + ne + sw + se) * 0.25 * kDirectionDamping, kDirectionFloor);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damping), -kReach, kReach) * uTexel;
    vec3 near = 0.5 * (texture(uSource, uv - along / 6.0).rgb + texture(uSource, uv + along / 6.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uSource, uv - along * 0.5).rgb + texture(uSource, uv + along * 0.5).rgb);
    // The wider blend unless it reached past the edge into something else.
    float w = brightness(wide);
    fragColour = vec4(w < lo || w > hi ? near : wide, centre.a);
}
)";

// Panel units become clip space with no flip: on a panel of 800 by 600 the point (400, 150) goes
// to (0, -0.5), a quarter of the way down. A panel size of 0 would divide by zero.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uPanelSize;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    // Panel y runs down and target rows run from the top, so y maps straight to rows.
    gl_Position = vec4(aPosition / uPanelSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Any `uFill` other than 0, 1 or 2 shows the backdrop. The corner's radius is picked by the
// quarter the pixel lies in, and y runs down, so a negative `q.y` is the top. Coverage is 0.5 on
// the border: with a panel 800 wide on a target of 1600 a pixel is 0.5 units, so it reaches 0 at
// 0.25 units outside and 1 at 0.25 inside. It scales alpha alone, which suits blending with
// colours not multiplied by alpha. The pixel's size comes from the widths only, so panel and
// target should have the same proportions.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColour;
uniform int uFill;  // colour, texture, coverage, backdrop blur
uniform sampler2D uTexture;
uniform sampler2D uBackdrop;
uniform vec2 uTargetSize;
uniform vec2 uPanelSize;
uniform vec4 uRoundBox;    // panel units: x, y, width, height; no width keeps every pixel
uniform vec4 uRoundRadii;  // panel units: top-left, top-right, bottom-right, bottom-left
out vec4 fragColour;
// How much of this pixel lies inside the rounded box, smoothed over one pixel.
float insideRoundBox() {
    if (uRoundBox.z <= 0.0) return 1.0;
    vec2 p = gl_FragCoord.xy / uTargetSize * uPanelSize;  // rows run as panel y does
    vec2 halfSize = uRoundBox.zw * 0.5;
    vec2 q = p - uRoundBox.xy - halfSize;
    float r = q.y < 0.0 ? (q.x < 0.0 ? uRoundRadii.x : uRoundRadii.y) : (q.x < 0.0 ? uRoundRadii.w : uRoundRadii.z);
    vec2 d = abs(q) - halfSize + r;
    float outside = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
    float pixel = uPanelSize.x / uTargetSize.x;
    return clamp(0.5 - outside / pixel, 0.0, 1.0);
}
void main() {
    if (uFill == 0) fragColour = vColour;
    else if (uFill == 1) fragColour = texture(uTexture, vUv) * vColour;
    else if (uFill == 2) fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).r);
    else fragColour = vec4(texture(uBackdrop, gl_FragCoord.xy / uTargetSize).rgb, 1.0) * vColour;
    fragColour.a *= insideRoundBox();
}
)";

}  // namespace vesk::render::shaders
