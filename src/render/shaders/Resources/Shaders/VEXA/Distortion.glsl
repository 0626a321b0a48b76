/* {
    "queue": 3100,
    "properties": { "_MainTex": "#808080", "_Strength": 0.05, "_Color": "#fff", "_Cull": 0 },
    "passes": [{ "tag": "SRPUnlit", "blend": "Alpha" }]
} */
// Shows what was drawn before it, displaced. Its renderer needs a GrabPass.
uniform sampler2D _GrabTexture;
uniform sampler2D _MainTex; // red and green push along x and y, from the middle value; alpha is coverage
uniform float _Strength;    // the farthest push, as a share of the screen
uniform vec4 _Color;

vec4 Fragment() {
    vec4 push = texture(_MainTex, v_uv.xy);
    vec3 behind = texture(_GrabTexture, ScreenUv() + (push.xy * 2.0 - 1.0) * _Strength).rgb;
    return vec4(behind, push.a) * v_color * _Color;
}
