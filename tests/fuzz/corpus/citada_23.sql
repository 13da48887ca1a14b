begin tavro_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); end;
