-- Frame: the municipality list with its regions, the form registry and the
-- open issues. Registry and open-issue rows are not part of the submission
-- file.

-- Reference: municipalities of the state, each with the codes of its
-- administrative region, government region and judicial district seat.
CREATE TABLE Municipios (
    CodigoMunicipio   TEXT(4) NOT NULL,
    NomeMunicipio     TEXT(50),
    CodigoRegiaoAdm   INTEGER,
    CodigoRegiaoGov   INTEGER,
    CodigoSedeComarca INTEGER,
    PRIMARY KEY (CodigoMunicipio)
);

-- Reference: administrative regions.
CREATE TABLE RegioesAdm (
    CodigoRegiaoAdm INTEGER NOT NULL,
    DescRegiaoAdm   TEXT(50),
    PRIMARY KEY (CodigoRegiaoAdm)
);

-- Reference: government regions.
CREATE TABLE RegioesGoverno (
    CodigoRegiaoGov INTEGER NOT NULL,
    DescRegiaoGov   TEXT(50),
    PRIMARY KEY (CodigoRegiaoGov)
);

-- Reference: judicial district seats.
CREATE TABLE SedeComarca (
    CodigoSedeComarca INTEGER NOT NULL,
    DescSedeComarca   TEXT(50),
    PRIMARY KEY (CodigoSedeComarca)
);

-- Form registry: one row per form that must be opened at least once in the
-- exercise. FoiCarregado is "N" until the form is first loaded, then "S".
CREATE TABLE Formularios (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    NumeroOrdem     INTEGER NOT NULL,
    CodigoTipoOrgao TEXT(2),
    SequenciaOrgao  TEXT(3),
    NomeFormulario  TEXT(100),
    FoiCarregado    TEXT(1),
    PRIMARY KEY (CodigoMunicipio, AnoExercicio, NumeroOrdem)
);

-- Open issues written by each form when it closes. Ordem (form letter, body
-- type, body sequence, rule number; "99999999" for the "Dados OK" row) is no
-- key: one rule may write several rows.
CREATE TABLE Pendencias (
    CodigoMunicipio TEXT(4) NOT NULL,
    AnoExercicio    TEXT(4) NOT NULL,
    Ordem           TEXT(8),
    CodigoTipoOrgao TEXT(2),
    SequenciaOrgao  TEXT(3),
    Form            TEXT(50),
    Item            TEXT(20),
    Descricao       TEXT(255),
    Mensagem        TEXT(255),
    Formulario      TEXT(100)
);
