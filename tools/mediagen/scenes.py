def scene_outputs(scene):
    return []
