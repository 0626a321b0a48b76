/* { "properties": { "_PixelSize": 2 }, "passes": [{ "vertex": "FullScreen" }] } */
uniform sampler2D _MainTex;
uniform float _PixelSize;

vec4 Fragment() {
    float side = max(_PixelSize, 1.0);
    vec2 middle = (floor(gl_FragCoord.xy / side) + 0.5) * side;
    return texture(_MainTex, middle / u_targetSize);
}
