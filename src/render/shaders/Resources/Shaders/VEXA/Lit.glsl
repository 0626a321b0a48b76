/* {
    "queue": 2000,
    "keywords": ["_ENABLE_DEFFERED_LIGHT"],
    "properties": { "_MainTex": "#fff", "_Color": "#fff", "_TintColor": "#fff", "_AddColor": "#0000",
                    "_NormalMap": "#8080ff", "_Ambient": [0.5, 0.5, 0.5, 1], "_Cutoff": 0.5, "_Cull": 0 },
    "passes": [{ "tag": "SRPLit", "depthWrite": true }]
} */
// With deferred lighting the surface is drawn under the ambient light, which lights then multiply.
// Without it, the surface is drawn as it is.
#include "Surface.inc"

uniform sampler2D _NormalMap; // red along the texture's u, green along its v, blue towards the viewer
uniform vec4 _Ambient;
uniform float _Cutoff;

vec3 Direction(vec3 along) {
    return along * inversesqrt(max(dot(along, along), 1e-30));
}

// The texture's axes come from how it lies on the screen, so they follow a sprite that is turned, mirrored or batched.
vec3 WorldNormal() {
    vec3 worldX = dFdx(v_world), worldY = dFdy(v_world);
    vec2 uvX = dFdx(v_uv.xy), uvY = dFdy(v_uv.xy);
    float handedness = sign(uvX.x * uvY.y - uvY.x * uvX.y);
    vec3 alongU = Direction(worldX * uvY.y - worldY * uvX.y) * handedness;
    vec3 alongV = Direction(worldY * uvX.x - worldX * uvY.x) * handedness;
    vec3 towardsViewer = Direction(cross(worldY, worldX));
    return Direction(mat3(alongU, alongV, towardsViewer) * (texture(_NormalMap, v_uv.xy).xyz * 2.0 - 1.0));
}

vec4 Fragment() {
    vec4 color = Surface();
#ifdef _ENABLE_DEFFERED_LIGHT
    o_normal = vec4(WorldNormal() * 0.5 + 0.5, 1.0);
    color.rgb *= _Ambient.rgb;
#endif
    if (color.a < _Cutoff) discard;
    return vec4(color.rgb, 1.0);
}
