"""The header tool in three steps: parser (headers to model), validator (the whole model), emitter (model to code)."""
