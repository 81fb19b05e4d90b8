// Sources for the layering cases; what they compile does not matter.
