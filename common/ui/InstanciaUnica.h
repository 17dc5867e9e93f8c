#pragma once
// One running copy per user and executable.
//
// Use: create it first thing in main() with the executable's name and call estaRodando().
//   comum::InstanciaUnica instancia("Menu");
//   if (instancia.estaRodando()) return 0;   // the running copy was asked to come to the front
//   ... build the main window ...
//   instancia.defineJanela(&janela);         // the window raised when a later copy starts
// The object must live for the whole run: it keeps the per-user local socket that later copies find.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

namespace comum {

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(const QString& executavel, QObject* parent = nullptr);
    ~InstanciaUnica() override;

    // true when another copy already runs: that copy has been asked to restore and raise its
    // window and this copy should end. false when this is the first copy, which now listens.
    bool estaRodando();
    // The window brought to the front when a later copy starts; may change during the run.
    void defineJanela(QWidget* janela);
    QWidget* janela() const { return janela_; }
    // The socket name: per user and per executable.
    const QString& nome() const { return nome_; }

    // Restores a minimised window and brings it to the front.
    static void TrazParaFrente(QWidget* janela);

Q_SIGNALS:
    // A later copy asked this one to come to the front.
    void ativacaoPedida();

private:
    bool pedeAtivacao();
    void atendeConexao();

    QString nome_;
    QLocalServer* servidor_ = nullptr;
    QPointer<QWidget> janela_;
};

} // namespace comum
