// Every Qt Widgets header starts by including this one. Engine libraries
// find this copy first, so a widget reached from engine code stops the
// build here instead of linking the engine to Qt Widgets.
#error "Engine code must not use Qt Widgets: move it to the widgets layer, or report through an interface that the widgets layer installs (see InstalarInterfaceUsuario)."
