// Depo Stok: keeps the stock of a small business's warehouses.

#include "app/startup.h"
#include "data/messages.h"
#include "ui/application.h"
#include "ui/message_box_sink.h"

int main(int argc, char** argv) {
    ui::useTurkishInQtDialogs();
    // The application object sets the title the task bar shows.
    ui::Application application(argc, argv);
    ui::loadTurkishTranslation(application);

    // Every message of the program is shown as a real message box from now on.
    ui::MessageBoxSink messageBoxes;
    const data::ScopedMessageSink messages(messageBoxes);

    app::Startup startup;
    return startup.run(application);
}
