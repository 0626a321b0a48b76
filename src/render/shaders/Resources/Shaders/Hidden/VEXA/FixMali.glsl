/* {
    "passes": [{ "vertex": "FullScreen", "blend": "Keep", "depthTest": false }]
} */
// Touches every pixel and changes none. Some drivers lose a clear in the tiles that nothing is drawn into.
vec4 Fragment() {
    return vec4(0.0);
}
