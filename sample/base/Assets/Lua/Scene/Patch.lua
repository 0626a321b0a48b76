-- The first scene. A game replaces this script by one that loads its next scene once the content is up to date.

require("Framework/Update").Follow(store, function() end)
