-- The global script. It runs on the root object once all managers stand, and again after every total reset.

-- The client asks for a reset this way when the player has to begin again, as after being thrown off the server.
store.On("ResetGame", function() Host.GameGlobal.Instance:ResetGame() end)
