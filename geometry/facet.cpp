// Placeholder until the facet type lands.
