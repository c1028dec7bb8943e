# Sphinx configuration of the example's API reference: autodoc reads the docstrings of the
# module that nibwell documented in the Sphinx style, napoleon turns their sections into fields.
project = "geometry"
extensions = ["sphinx.ext.autodoc", "sphinx.ext.napoleon"]
# The constructor's docstring holds the class's signature and the constructor's parameters.
autoclass_content = "both"
html_theme = "alabaster"
html_theme_options = {"nosidebar": True}
html_show_sourcelink = False
