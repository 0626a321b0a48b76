/* {
    "queue": 3000,
    "properties": { "_LightPosition": [0, 0, 0, 0], "_LightOffset": [0, 0, 0, 0], "_LightRange": 1,
                    "_LightColor": "#fff" },
    "passes": [{ "tag": "SRPLight", "blend": "Brighten", "depthTest": false }]
} */
// A 2D light. It shines on the lit surfaces behind the shape that is drawn with it, which should cover its range.
uniform sampler2D _NormalTexture; // alpha is 0 where no lit surface was drawn
uniform vec4 _LightPosition;
uniform vec4 _LightOffset;
uniform float _LightRange;
uniform vec4 _LightColor;

// As a share of the range: a light in the very plane of a flat surface would not show on it.
const float Lift = 0.25;

vec4 Fragment() {
    vec4 surface = texture(_NormalTexture, ScreenUv());
    float range = max(_LightRange, 1e-4);
    vec3 toLight = _LightPosition.xyz + _LightOffset.xyz - v_world - vec3(0.0, 0.0, Lift * range);
    float facing = max(dot(surface.xyz * 2.0 - 1.0, normalize(toLight)), 0.0);
    float reach = 1.0 - smoothstep(0.0, range, length(toLight.xy));
    return vec4(_LightColor.rgb * (_LightColor.a * facing * reach * surface.a), 1.0);
}
